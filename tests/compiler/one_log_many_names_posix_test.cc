// One log under several names in Zentary.NOD (absolute and relative paths, ./X, a symlink, a
// hard link, and the options' own log so named): each file is read once a run, and the
// totals are those of the files read once each.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/node_logs.h"
#include "support/scratch_directory.h"
#include "support/zentary_in_process.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// The totals of one fresh run over one log holding `calls`, in the directory "single".
std::vector<std::string> TotalsOfOneLog(const std::string& calls) {
  const fs::path board = fs::current_path();
  fs::remove_all("single");
  fs::create_directories("single/node1");
  fs::current_path("single");
  WriteFile("Zentary.OPT", NodeBoardOptionsFile());
  WriteFile("node1/ACTIVITY.LOG", calls);
  RunZentary();
  std::vector<std::string> totals = SortedRecords(ReadFile("Zentary.DAT"));
  fs::current_path(board);
  return totals;
}

TEST(OneLogManyNamesTest, EveryNameOfALogReadBeforeIsSaidAndNotReadAgain) {
  ScratchDirectory dir;
  fs::create_directories("board/node1");
  fs::create_directories("board/node2");
  fs::current_path("board");
  const std::string here = fs::current_path().string();
  WriteFile("Zentary.OPT", NodeBoardOptionsFile());
  CallMaker calls(12);
  std::string node1 = calls.Calls(5);
  std::string node2 = calls.Calls(4);
  WriteFile("node1/ACTIVITY.LOG", node1);
  WriteFile("node2/ACTIVITY.LOG", node2);
  fs::create_symlink("node1/ACTIVITY.LOG", "linked.log");
  fs::create_hard_link("node2/ACTIVITY.LOG", "hard.log");
  // The first name of node 2 is read; every other name of either log is said.
  const std::vector<std::string> again = {
      here + "/node1/ACTIVITY.LOG", "./node1/ACTIVITY.LOG", "linked.log",
      here + "/node2/ACTIVITY.LOG", "./node2/ACTIVITY.LOG", "hard.log"};
  std::string list = "node2/ACTIVITY.LOG\r\n";
  for (const std::string& name : again) list += name + "\r\n";
  WriteFile("Zentary.NOD", list);

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::string console = RunZentary();
    EXPECT_NE(console.find("Activity log: node2/ACTIVITY.LOG\n"), std::string::npos) << console;
    for (const std::string& name : again) {
      EXPECT_NE(console.find("Listed twice, read once: " + name + "\n"), std::string::npos)
          << console;
      EXPECT_EQ(console.find("Activity log: " + name + "\n"), std::string::npos) << console;
    }
    EXPECT_EQ(SortedRecords(ReadFile("Zentary.DAT")), TotalsOfOneLog(node1 + node2));

    // Every name keeps its line, at the offset its file was read to.
    std::string marker = std::to_string(node2.size()) + " node2/ACTIVITY.LOG\r\n";
    for (const std::string& name : again) {
      const bool first = name.find("node1") != std::string::npos || name == "linked.log";
      marker += std::to_string(first ? node1.size() : node2.size()) + " " + name + "\r\n";
    }
    EXPECT_EQ(ReadFile("Zentary.NSZ"), marker);

    const std::string more1 = calls.Calls(2);
    const std::string more2 = calls.Calls(3);
    node1 += more1;
    node2 += more2;
    WriteFile("node1/ACTIVITY.LOG", node1);
    {
      // Appended in place, so that the hard link still names the same file.
      std::FILE* log = std::fopen("node2/ACTIVITY.LOG", "ab");
      ASSERT_NE(log, nullptr);
      std::fwrite(more2.data(), 1, more2.size(), log);
      std::fclose(log);
    }
  }

  // Only the hard link left in the list: it goes on from where the other name stopped.
  WriteFile("Zentary.NOD", "hard.log\r\n");
  RunZentary();
  EXPECT_EQ(SortedRecords(ReadFile("Zentary.DAT")), TotalsOfOneLog(node1 + node2));
}

}  // namespace
}  // namespace zentary::testing
