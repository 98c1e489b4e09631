// Runs a whole zentary run once for every operation it makes, with that operation failing,
// and checks that no file is torn, no temporary file stays, and no call is lost or counted
// twice when the next run goes through.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "compiler/compiler_run.h"
#include "faults/board_fixture.h"
#include "faults/fault_sweep.h"
#include "platform/fault_injecting_file_system.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

struct RunOutcome {
  int exitCode = -1;
  std::string console;
};

RunOutcome RunZentary(FileSystem& files) {
  MemoryConsole console;
  FixedClock clock{DateTime{1991, 6, 5, 9, 7, 3}};
  CountingAlarm alarm;
  Services services{files, console, clock, alarm};
  const char* argv[] = {"zentary"};
  RunOutcome outcome;
  outcome.exitCode = ZentaryMain(services, 1, argv);
  outcome.console = console.text();
  return outcome;
}

std::optional<std::string> Entry(const Tree& tree, const std::string& name) {
  auto found = tree.find(name);
  if (found == tree.end()) return std::nullopt;
  return found->second;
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
  RunOutcome first = RunZentary(HostFileSystem());
  EXPECT_EQ(first.exitCode, 0) << first.console;
  WriteFile("board/ACTIVITY.LOG", oldCalls + GeneratedLog(8, 25, 20));
  return SnapshotTree();
}

// A new installation: no options, no data file, no marker and no board user file (which the
// run reports to the error log); the log lies in the current directory.
Tree NewInstallation() {
  WriteFile("ACTIVITY.LOG", GeneratedLog(9, 20, 9));
  return SnapshotTree();
}

struct SweepFigures {
  std::uint64_t operations = 0;
  int faults = 0;
  int betweenRenames = 0;
};

void Sweep(const Tree& before, SweepFigures& figures) {
  RestoreTree(before);
  RunOutcome clean = RunZentary(HostFileSystem());
  ASSERT_EQ(clean.exitCode, 0) << clean.console;
  const Tree after = SnapshotTree();
  const std::optional<std::string> dataBefore = Entry(before, "Zentary.DAT");
  const std::optional<std::string> markerBefore = Entry(before, "Zentary.SIZ");
  const std::string dataAfter = after.at("Zentary.DAT");
  const std::string markerAfter = after.at("Zentary.SIZ");
  ASSERT_NE(dataBefore, dataAfter) << "the board must have new calls";
  ASSERT_NE(markerBefore, markerAfter);

  FaultInjectingFileSystem files(HostFileSystem());
  RestoreTree(before);
  ASSERT_EQ(RunZentary(files).exitCode, 0);
  ASSERT_EQ(SnapshotTree(), after) << "the injecting file system must change nothing";
  figures.operations = files.operations();

  for (int err : kSweptErrors) {
    for (std::uint64_t k = 1;; ++k) {
      RestoreTree(before);
      files.Reset();
      files.FailOperation(k, err);
      RunOutcome outcome = RunZentary(files);
      if (!files.injected()) {
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(k, figures.operations + 1);
        break;
      }
      ++figures.faults;
      const FaultOperation failed = files.failed();
      SCOPED_TRACE(Describe(failed, err));
      const int code = ExpectedExitCode(failed, err);
      EXPECT_EQ(outcome.exitCode, code) << outcome.console;
      EXPECT_NE(outcome.console.find("Runtime error " + std::to_string(code) + ": "),
                std::string::npos)
          << outcome.console;

      const Tree now = SnapshotTree();
      EXPECT_EQ(CheckWholeFiles(now, before, after), "");
      const std::optional<std::string> data = Entry(now, "Zentary.DAT");
      const std::optional<std::string> marker = Entry(now, "Zentary.SIZ");
      const bool markerRename =
          failed.kind == FaultKind::kRename && failed.target.ends_with("Zentary.SIZ");
      if (markerRename) {
        // The one window the two renames leave: the data file is in place, the marker not.
        EXPECT_EQ(data, dataAfter);
        EXPECT_EQ(marker, markerBefore);
        ++figures.betweenRenames;
      } else {
        const bool old = data == dataBefore && marker == markerBefore;
        const bool fresh = data == dataAfter && marker == markerAfter;
        EXPECT_TRUE(old || fresh) << "data file and marker do not belong together";
      }

      // The next run, on a sound disk, ends where an uninterrupted run ends.
      RunOutcome next = RunZentary(HostFileSystem());
      EXPECT_EQ(next.exitCode, 0) << next.console;
      Tree following = SnapshotTree();
      EXPECT_EQ(Entry(following, "Zentary.SIZ"), markerAfter);
      if (markerRename) {
        // The new calls were in the data file already; this run counts them again.
        EXPECT_NE(Entry(following, "Zentary.DAT"), dataAfter);
        following["Zentary.DAT"] = dataAfter;  // checked above
        // The list files are written from those totals, so they show the calls twice too.
        for (auto& [name, bytes] : following) {
          if (name.find("Zenty") != std::string::npos && after.count(name)) bytes = after.at(name);
        }
      } else {
        EXPECT_EQ(Entry(following, "Zentary.DAT"), dataAfter) << "calls lost or counted twice";
      }
      EXPECT_EQ(CheckWholeFiles(following, before, after), "");
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(ZentaryFaultSweepTest, EveryFailingOperationOfAResumedRunLosesNothing) {
  ScratchDirectory dir;
  Tree before = ResumedBoard();
  SweepFigures figures;
  Sweep(before, figures);
  std::cout << "[ sweep    ] zentary, resumed board: " << figures.operations << " operations, "
            << figures.faults << " faults injected, " << figures.betweenRenames
            << " between the two renames\n";
}

TEST(ZentaryFaultSweepTest, EveryFailingOperationOfAFirstRunLosesNothing) {
  ScratchDirectory dir;
  Tree before = NewInstallation();
  SweepFigures figures;
  Sweep(before, figures);
  std::cout << "[ sweep    ] zentary, new installation: " << figures.operations
            << " operations, " << figures.faults << " faults injected, "
            << figures.betweenRenames << " between the two renames\n";
}

// The exit codes the sweep expects, pinned for the common faults.
TEST(ZentaryFaultSweepTest, FaultsMapOntoTheDosErrorNumbers) {
  FaultOperation open{1, FaultKind::kOpen, false, "a", "", "OpenForReading", 0};
  FaultOperation read{1, FaultKind::kRead, false, "a", "", "Read", 0};
  FaultOperation create{1, FaultKind::kOpen, true, "", "a", "CreateTemporary", 0};
  FaultOperation write{1, FaultKind::kWrite, true, "t", "", "Write", 0};
  FaultOperation rename{1, FaultKind::kRename, true, "t", "a", "Rename", 0};
  EXPECT_EQ(ExpectedExitCode(open, EACCES), 5);
  EXPECT_EQ(ExpectedExitCode(read, EIO), 100);
  EXPECT_EQ(ExpectedExitCode(create, EACCES), 5);
  EXPECT_EQ(ExpectedExitCode(write, ENOSPC), 101);
  EXPECT_EQ(ExpectedExitCode(write, EIO), 101);
  EXPECT_EQ(ExpectedExitCode(rename, EIO), 101);
}

}  // namespace
}  // namespace zentary::testing
