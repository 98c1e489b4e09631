// Runs a whole zentary run once for every operation it makes, with that operation failing,
// and checks that no file is torn, no temporary file stays, and no call is lost or counted
// twice when the next run goes through.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "compiler/compiler_run.h"
#include "support/board_fixture.h"
#include "support/fault_injecting_file_system.h"
#include "support/fault_sweep.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"
#include "support/zentary_boards.h"

namespace zentary::testing {
namespace {

// Sweeps a zentary run on `before`. Besides the checks of every sweep (the data file and the
// markers belong together), each failed run says "Runtime error" on the console (a directory
// that cannot be flushed is said once, and the run goes on), and the next run, on a sound disk,
// ends where an uninterrupted run ends.
void Sweep(const Tree& before, SweepFigures& figures) {
  // The markers a clean run replaces, in the order it renames them after the data file.
  std::vector<std::string> markers{"Zentary.SIZ"};
  {
    RestoreTree(before);
    RunOutcome clean = RunCapturedZentary(HostFileSystem());
    ASSERT_EQ(clean.exitCode, 0) << clean.console;
    const Tree after = SnapshotTree();
    ASSERT_NE(Entry(before, "Zentary.DAT"), Entry(after, "Zentary.DAT"))
        << "the board must have new calls";
    ASSERT_NE(Entry(before, "Zentary.SIZ"), Entry(after, "Zentary.SIZ"));
    if (Entry(before, "Zentary.NOD")) {
      ASSERT_NE(Entry(before, "Zentary.NSZ"), Entry(after, "Zentary.NSZ"));
      markers.push_back("Zentary.NSZ");
    }
  }

  std::string console;  // of the latest run
  auto run = [&](FileSystem& files) {
    RunOutcome outcome = RunCapturedZentary(files);
    console = outcome.console;
    return outcome.exitCode;
  };
  auto check = [&](const FaultOperation& failed, int code, const Tree&, const Tree& after,
                   MemoryFileSystem& files) {
    if (failed.kind == FaultKind::kFlushDirectory) {
      // The files are in place: the run said so once and went on.
      const std::string note = "cannot be flushed to disk; going on without the flush.\n";
      EXPECT_NE(console.find(note), std::string::npos) << console;
      EXPECT_EQ(console.find(note, console.find(note) + 1), std::string::npos) << console;
      EXPECT_NE(console.find("Zentary finished."), std::string::npos) << console;
    } else {
      EXPECT_NE(console.find("Runtime error " + std::to_string(code) + ": "), std::string::npos)
          << console;
    }
    RunOutcome next = RunCapturedZentary(files);
    EXPECT_EQ(next.exitCode, 0) << next.console;
    const Tree following = files.Snapshot();
    for (const std::string& marker : markers) {
      EXPECT_EQ(Entry(following, marker), Entry(after, marker));
    }
    EXPECT_EQ(Entry(following, "Zentary.DAT"), after.at("Zentary.DAT"))
        << "calls lost or counted twice";
    // Also where the calls were counted before the failure, the lists catch up.
    for (const auto& [name, bytes] : after) {
      if (name.find("Zenty") != std::string::npos) {
        EXPECT_EQ(Entry(following, name), bytes) << name;
      }
    }
    EXPECT_EQ(CheckWholeFiles(following, before, after), "");
  };
  // The data file and each marker belong together, also where the run failed between their
  // renames: the next run puts the rest in place.
  FilePairs pairs;
  std::string previous = "Zentary.DAT";
  for (const std::string& marker : markers) {
    pairs.emplace_back(previous, marker);
    previous = marker;
  }
  figures = SweepEveryOperation(before, run, pairs, check, CheckListsDueRecord);
}

// Sweeps the board that `make` lays out in a scratch directory and shows the sweep's figures.
void SweepBoard(Tree (*make)(), const char* board) {
  ScratchDirectory dir;
  Tree before = make();
  SweepFigures figures;
  Sweep(before, figures);
  std::cout << "[ sweep    ] zentary, " << board << ": " << figures.operations << " operations, "
            << figures.faults << " faults injected, " << figures.betweenRenames
            << " between two renames\n";
}

TEST(ZentaryFaultSweepTest, EveryFailingOperationOfAResumedRunLosesNothing) {
  SweepBoard(ResumedBoard, "resumed board");
}

TEST(ZentaryFaultSweepTest, EveryFailingOperationOfAMultiNodeRunLosesNothing) {
  SweepBoard(ResumedMultiNodeBoard, "board of three nodes");
}

TEST(ZentaryFaultSweepTest, EveryFailingOperationOfAFirstRunLosesNothing) {
  SweepBoard(NewInstallation, "new installation");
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
