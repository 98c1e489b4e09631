// A board of three nodes on which every node's log-off starts a run of the built zentary: the
// logs grow by different amounts, the three runs of each round start together and take turns
// on the board lock, and at the end the totals are those of one run over every call.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/node_logs.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

TEST(MultiNodeRunsTest, ARunFromEveryNodesLogOffCountsEveryCallOnce) {
  ScratchDirectory dir;
  const std::vector<std::string> logs{"node1/ACTIVITY.LOG", "node2/ACTIVITY.LOG",
                                      "node3/ACTIVITY.LOG"};
  for (const std::string& log : logs) fs::create_directories(fs::path(log).parent_path());
  WriteFile("Zentary.OPT", NodeBoardOptionsFile());
  WriteFile("Zentary.NOD", "node2\\ACTIVITY.LOG\r\nnode3\\ACTIVITY.LOG\r\n");

  CallMaker calls(42);
  std::vector<std::string> texts(logs.size());
  RunOptions quiet;
  quiet.arguments = {"--quiet"};
  quiet.environment = {"ZENTARY_LOCK_WAIT=30"};
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (std::size_t n = 0; n < logs.size(); ++n) {
      texts[n] += calls.Calls(static_cast<int>((round * 7 + n * 5) % 11));
      WriteFile(logs[n], texts[n]);
    }
    std::vector<std::unique_ptr<StartedProgram>> runs;
    for (std::size_t n = 0; n < logs.size(); ++n) {
      runs.push_back(std::make_unique<StartedProgram>(ZENTARY_PROGRAM, quiet));
    }
    for (auto& run : runs) {
      ProgramResult result = run->Wait();
      EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    }
  }
  EXPECT_EQ(ReadFile("Zentary.NSZ"), std::to_string(texts[1].size()) + " node2\\ACTIVITY.LOG\r\n" +
                                         std::to_string(texts[2].size()) +
                                         " node3\\ACTIVITY.LOG\r\n");
  const std::vector<std::string> totals = SortedRecords(ReadFile("Zentary.DAT"));

  // The same calls in one log, compiled by one run.
  fs::create_directories("single/node1");
  fs::current_path("single");
  WriteFile("Zentary.OPT", NodeBoardOptionsFile());
  WriteFile("node1/ACTIVITY.LOG", texts[0] + texts[1] + texts[2]);
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM, quiet).exitCode, 0);
  EXPECT_EQ(totals, SortedRecords(ReadFile("Zentary.DAT")));
  fs::current_path("..");
}

// Zentary.OPT and Zentary.NOD saved by a Windows editor as "UTF-8 with BOM": the byte order
// mark is no part of the first line, so the options load and the first listed log is read.
TEST(MultiNodeRunsTest, FilesSavedWithAByteOrderMarkReadAsWithout) {
  ScratchDirectory dir;
  const std::string mark = "\xEF\xBB\xBF";
  fs::create_directories("node1");
  fs::create_directories("node2");
  WriteFile("Zentary.OPT", mark + NodeBoardOptionsFile());
  WriteFile("Zentary.NOD", mark + "node2\\ACTIVITY.LOG\r\n");
  CallMaker calls(7);
  const std::string first = calls.Calls(3), second = calls.Calls(4);
  WriteFile("node1/ACTIVITY.LOG", first);
  WriteFile("node2/ACTIVITY.LOG", second);
  ProgramResult run = RunProgram(ZENTARY_PROGRAM);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("Activity log: node2\\ACTIVITY.LOG\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("not found"), std::string::npos) << run.out;
  EXPECT_EQ(ReadFile("Zentary.NSZ"), std::to_string(second.size()) + " node2\\ACTIVITY.LOG\r\n");
  const std::vector<std::string> totals = SortedRecords(ReadFile("Zentary.DAT"));

  fs::create_directories("single/node1");
  fs::current_path("single");
  WriteFile("Zentary.OPT", NodeBoardOptionsFile());
  WriteFile("node1/ACTIVITY.LOG", first + second);
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM).exitCode, 0);
  EXPECT_EQ(totals, SortedRecords(ReadFile("Zentary.DAT")));
  fs::current_path("..");
}

}  // namespace
}  // namespace zentary::testing
