// A board with several nodes: the logs of Zentary.NOD compiled after the options' own log, each
// from its own offset in Zentary.NSZ, give the totals that the same calls give in one log, run
// after run, whatever is done to the list meanwhile.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "compiler/compiler_run.h"
#include "compiler/further_marker.h"
#include "platform/run_error.h"
#include "shared/log_list.h"
#include "shared/options.h"
#include "support/node_logs.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

namespace fs = std::filesystem;
using testing::CallMaker;
using testing::FileExists;
using testing::NodeBoardOptionsFile;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::SortedRecords;
using testing::TestServices;
using testing::WriteFile;

// Makes `directory` the current one while it lives.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::create_directories(directory);
    fs::current_path(directory);
  }
  ~InDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

struct RunResult {
  int exitCode = -1;
  std::string console;
};

RunResult RunZentary() {
  TestServices t;
  const char* argv[] = {"zentary"};
  RunResult result;
  result.exitCode = ZentaryMain(t.services, 1, argv);
  result.console = t.console.text();
  return result;
}

std::vector<std::string> RecordSet() {
  return SortedRecords(FileExists("Zentary.DAT") ? ReadFile("Zentary.DAT") : "");
}

// The totals of one fresh run over one log holding `calls`.
std::vector<std::string> TotalsOfOneLog(const std::string& calls) {
  fs::remove_all("single");
  InDirectory single("single");
  WriteFile("Zentary.OPT", NodeBoardOptionsFile());
  fs::create_directories("node1");
  WriteFile("node1/ACTIVITY.LOG", calls);
  EXPECT_EQ(RunZentary().exitCode, 0);
  return RecordSet();
}

// A board of several nodes in "multi", whose logs grow by whole calls, and everything the
// runs so far should have counted.
class MultiNodeBoard {
 public:
  explicit MultiNodeBoard(std::uint32_t seed) : calls_(seed) {
    InDirectory multi("multi");
    WriteFile("Zentary.OPT", NodeBoardOptionsFile());
  }

  // Appends `count` new calls to the log `name` (relative to the board).
  void Grow(const std::string& name, int count) {
    InDirectory multi("multi");
    fs::path path(name);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::string text = calls_.Calls(count);
    std::string old = FileExists(name) ? ReadFile(name) : "";
    WriteFile(name, old + text);
    logs_[name] = old + text;
  }
  void List(const std::string& text) {
    InDirectory multi("multi");
    WriteFile("Zentary.NOD", text);
  }
  // Runs zentary on the board; `read` names the logs the run reads, so that what they hold
  // counts from now on.
  RunResult Run(const std::vector<std::string>& read) {
    InDirectory multi("multi");
    RunResult result = RunZentary();
    EXPECT_EQ(result.exitCode, 0) << result.console;
    for (const std::string& name : read) counted_[name] = logs_[name];
    return result;
  }
  std::vector<std::string> Totals() {
    InDirectory multi("multi");
    return RecordSet();
  }
  // Every counted call in one log.
  std::string CountedCalls() const {
    std::string all;
    for (const auto& [name, text] : counted_) all += text;
    return all;
  }
  std::string Read(const std::string& name) {
    InDirectory multi("multi");
    return FileExists(name) ? ReadFile(name) : "(none)";
  }

 private:
  CallMaker calls_;
  std::map<std::string, std::string> logs_;
  std::map<std::string, std::string> counted_;
};

class SeveralLogsTest : public ::testing::TestWithParam<int> {};

TEST_P(SeveralLogsTest, LogsGrowingAtDifferentRatesGiveTheTotalsOfOneLog) {
  ScratchDirectory dir;
  const int nodes = GetParam();
  MultiNodeBoard board(static_cast<std::uint32_t>(nodes));
  std::vector<std::string> logs{"node1/ACTIVITY.LOG"};
  std::string list = "; further nodes of the board\r\n\r\n";
  for (int n = 2; n <= nodes; ++n) {
    // The DOS form and the Linux form of a name, and a name in another case than the file's.
    const std::string name = "node" + std::to_string(n) + "/ACTIVITY.LOG";
    logs.push_back(name);
    list += n % 2 == 0 ? "  NODE" + std::to_string(n) + "\\activity.log \r\n" : name + "\n";
  }
  board.List(list);

  std::mt19937 random(77);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (std::size_t n = 0; n < logs.size(); ++n) {
      // Node n grows by up to 4n + 3 calls a round, and now and then not at all.
      int count = static_cast<int>(random() % (4 * n + 4));
      if (count > 0 || round == 0) board.Grow(logs[n], count + (round == 0 ? 1 : 0));
    }
    board.Run(logs);
    EXPECT_EQ(board.Totals(), TotalsOfOneLog(board.CountedCalls()));
  }
  const std::string marker = board.Read("Zentary.NSZ");
  EXPECT_EQ(std::count(marker.begin(), marker.end(), '\n'), nodes - 1) << marker;
}

INSTANTIATE_TEST_SUITE_P(Nodes, SeveralLogsTest, ::testing::Values(2, 3));

TEST(SeveralLogsTest, ReorderedRemovedAndAddedLinesKeepEveryOffsetWithItsLog) {
  ScratchDirectory dir;
  MultiNodeBoard board(5);
  const std::string n1 = "node1/ACTIVITY.LOG", n2 = "node2/ACTIVITY.LOG", n3 = "node3/ACTIVITY.LOG",
                    n4 = "node4/ACTIVITY.LOG";
  auto growAll = [&](const std::vector<std::string>& logs) {
    int count = 2;
    for (const std::string& log : logs) board.Grow(log, count++);
  };
  auto expectOneLog = [&](const char* step) {
    EXPECT_EQ(board.Totals(), TotalsOfOneLog(board.CountedCalls())) << step;
  };

  growAll({n1, n2, n3, n4});
  board.List(n2 + "\r\n" + n3 + "\r\n");
  board.Run({n1, n2, n3});
  expectOneLog("first run");
  EXPECT_EQ(board.Read("Zentary.NSZ"), std::to_string(board.Read(n2).size()) + " " + n2 + "\r\n" +
                                           std::to_string(board.Read(n3).size()) + " " + n3 +
                                           "\r\n");

  growAll({n1, n2, n3, n4});
  board.List(n3 + "\r\n" + n2 + "\r\n");
  board.Run({n1, n2, n3});
  expectOneLog("list reordered");

  // Node 2 taken out (commented out): its calls meanwhile wait until it is back.
  growAll({n1, n2, n3, n4});
  board.List(n3 + "\r\n;" + n2 + "\r\n");
  board.Run({n1, n3});
  expectOneLog("node 2 taken out");

  // Node 2 back in another spelling, node 4 new (read from its start), and the options' own
  // log listed as well, which is not read twice.
  growAll({n1, n2, n3, n4});
  board.List(n4 + "\r\nnode1\\activity.log\r\n" + n3 + "\r\nNODE2\\ACTIVITY.LOG\r\n" + n2 + "\r\n");
  RunResult run = board.Run({n1, n2, n3, n4});
  expectOneLog("node 2 back, node 4 added");
  EXPECT_NE(run.console.find("Listed twice, read once: node1\\activity.log\n"), std::string::npos)
      << run.console;
  EXPECT_NE(run.console.find("Listed twice, read once: " + n2 + "\n"), std::string::npos);

  // No new text anywhere: nothing is counted again.
  board.Run({});
  expectOneLog("no new text");
}

TEST(SeveralLogsTest, ConsoleNamesEachLogAndAMissingOneIsReportedLikeTheMainLog) {
  ScratchDirectory dir;
  MultiNodeBoard board(9);
  board.Grow("node1/ACTIVITY.LOG", 2);
  board.Grow("node3/ACTIVITY.LOG", 3);
  board.List("node2\\ACTIVITY.LOG\r\nnode3\\ACTIVITY.LOG\r\n");
  RunResult run = board.Run({"node1/ACTIVITY.LOG", "node3/ACTIVITY.LOG"});
  const std::string console = run.console;
  const std::size_t reading = console.find("Reading activity log and compiling.\n");
  ASSERT_NE(reading, std::string::npos) << console;
  const std::size_t main = console.find("Activity log: node1\\ACTIVITY.LOG\n", reading);
  const std::size_t second = console.find(
      "Activity log: node2\\ACTIVITY.LOG\n\a\nnode2\\ACTIVITY.LOG not found!\n\n", main);
  const std::size_t third = console.find("Activity log: node3\\ACTIVITY.LOG\n", second);
  const std::size_t saving = console.find("Writing updated user file.\n", third);
  EXPECT_TRUE(main != std::string::npos && second != std::string::npos &&
              third != std::string::npos && saving != std::string::npos)
      << console;
  EXPECT_NE(board.Read("Zentary.ERR").find("node2\\ACTIVITY.LOG not found!"), std::string::npos);
  EXPECT_EQ(board.Totals(), TotalsOfOneLog(board.CountedCalls()));

  // The missing log kept offset 0 and is read whole once it is there.
  EXPECT_EQ(board.Read("Zentary.NSZ"), "0 node2\\ACTIVITY.LOG\r\n" +
                                           std::to_string(board.Read("node3/ACTIVITY.LOG").size()) +
                                           " node3\\ACTIVITY.LOG\r\n");
  board.Grow("node2/ACTIVITY.LOG", 4);
  board.Run({"node2/ACTIVITY.LOG"});
  EXPECT_EQ(board.Totals(), TotalsOfOneLog(board.CountedCalls()));
}

TEST(SeveralLogsTest, TheFurtherMarkerAndTheListAreLeftAloneWithoutTheList) {
  ScratchDirectory dir;
  MultiNodeBoard board(3);
  board.Grow("node1/ACTIVITY.LOG", 2);
  {
    InDirectory multi("multi");
    WriteFile("Zentary.NSZ", "5 node2\\ACTIVITY.LOG\r\n");
  }
  RunResult run = board.Run({"node1/ACTIVITY.LOG"});
  EXPECT_EQ(run.console.find("Activity log:"), std::string::npos) << run.console;
  EXPECT_EQ(board.Read("Zentary.NSZ"), "5 node2\\ACTIVITY.LOG\r\n");
}

TEST(LogListTest, NotesAndBlankLinesAreSkippedAndNamesTrimmed) {
  ScratchDirectory dir;
  TestServices t;
  EXPECT_FALSE(ReadLogList(t.services).has_value());
  WriteFile("zentary.nod",
            "; nodes\r\n\r\n  C:\\WC\\NODE2.LOG\t\r\n   \r\n/bbs/node3.log\n;x\nlast");
  std::optional<std::vector<std::string>> names = ReadLogList(t.services);
  ASSERT_TRUE(names.has_value());
  EXPECT_EQ(*names, (std::vector<std::string>{"C:\\WC\\NODE2.LOG", "/bbs/node3.log", "last"}));
  EXPECT_EQ(LogKey("node2/Activity.log"), LogKey("NODE2\\ACTIVITY.LOG"));
  EXPECT_NE(LogKey("node2/ACTIVITY.LOG"), LogKey("node3/ACTIVITY.LOG"));
}

TEST(FurtherMarkerTest, OffsetsAndNamesReadBackAndABadOffsetIsError106) {
  ScratchDirectory dir;
  TestServices t;
  EXPECT_TRUE(ReadFurtherOffsets(t.services).empty());
  const std::vector<LogOffset> offsets{{"node2\\ACTIVITY.LOG", 1234},
                                       {"/bbs/node 3/activity.log", 5000000000}};
  WriteFile("Zentary.NSZ", FormatFurtherOffsets(offsets) + "\r\n");
  EXPECT_EQ(ReadFile("Zentary.NSZ"),
            "1234 node2\\ACTIVITY.LOG\r\n5000000000 /bbs/node 3/activity.log\r\n\r\n");
  std::vector<LogOffset> read = ReadFurtherOffsets(t.services);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, offsets[0].name);
  EXPECT_EQ(read[0].offset, 1234);
  EXPECT_EQ(read[1].name, offsets[1].name);
  EXPECT_EQ(read[1].offset, 5000000000);

  WriteFile("Zentary.NSZ", "node2\\ACTIVITY.LOG 1234\r\n");
  try {
    ReadFurtherOffsets(t.services);
    FAIL() << "a name where the offset belongs";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 106);
  }
}

}  // namespace
}  // namespace zentary
