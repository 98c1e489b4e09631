#include "support/zentary_boards.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "compiler/compiler_run.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {

RunOutcome RunCapturedZentary(FileSystem& files) {
  TestServices t(files);
  const char* argv[] = {"zentary"};
  RunOutcome outcome;
  outcome.exitCode = ZentaryMain(t.services, 1, argv);
  outcome.console = t.console.text();
  return outcome;
}

// A board that has been compiled before: data file, marker, error log and lists exist, and
// the log has grown by new calls since.
Tree ResumedBoard() {
  WriteFile("Zentary.OPT", FormatOptionsFile(BoardOptions()));
  std::filesystem::create_directories("board");
  std::filesystem::create_directories("lists");
  WriteFile("board/USERFILE.DAT",
            BoardUserFile({{"John Smith", 12}, {"Mary Rossi", 3}, {"Hans M\x81ller", 1}}));
  std::string oldCalls = GeneratedLog(7, 30, 14);
  WriteFile("board/ACTIVITY.LOG", oldCalls);
  RunOutcome first = RunCapturedZentary(HostFileSystem());
  EXPECT_EQ(first.exitCode, 0) << first.console;
  WriteFile("board/ACTIVITY.LOG", oldCalls + GeneratedLog(8, 25, 20));
  return SnapshotTree();
}

// A board of three nodes compiled before, whose logs have all grown since: the options' own
// log and two further logs named in Zentary.NOD, one of them new (read from its start).
Tree ResumedMultiNodeBoard() {
  ResumedBoard();
  WriteFile("Zentary.NOD", "; the other nodes\r\nboard\\NODE2.LOG\r\nboard/node3.log\r\n");
  const std::string node2 = GeneratedLog(21, 15, 12);
  WriteFile("board/NODE2.LOG", node2);
  RunOutcome first = RunCapturedZentary(HostFileSystem());
  EXPECT_EQ(first.exitCode, 0) << first.console;
  WriteFile("board/NODE2.LOG", node2 + GeneratedLog(22, 10, 16));
  WriteFile("board/NODE3.LOG", GeneratedLog(23, 12, 18));
  WriteFile("board/ACTIVITY.LOG", ReadFile("board/ACTIVITY.LOG") + GeneratedLog(24, 5, 9));
  return SnapshotTree();
}

// A new installation: no options, no data file, no marker and no board user file (which the
// run reports to the error log); the log lies in the current directory.
Tree NewInstallation() {
  WriteFile("ACTIVITY.LOG", GeneratedLog(9, 20, 9));
  return SnapshotTree();
}

}  // namespace zentary::testing
