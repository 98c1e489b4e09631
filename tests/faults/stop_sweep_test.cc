// Stops whole runs at every change they make to the files, by a kill and by a power cut (with
// what POSIX file systems and what Windows' write-through renames promise), then lets a clean
// run go through: the data file, the markers and every list end as after one uninterrupted
// run, and neither the commit record nor a temporary file stays; also where the run that
// settles a commit record left by the stop is stopped in turn.

#include <gtest/gtest.h>

#include <iostream>

#include "board/commit_record.h"
#include "platform/temporary_name.h"
#include "support/board_fixture.h"
#include "support/fault_sweep.h"
#include "support/memory_file_system.h"
#include "support/scratch_directory.h"
#include "support/stopping_file_system.h"
#include "support/zentary_boards.h"

namespace zentary::testing {
namespace {

const char* KindName(StopKind kind) {
  switch (kind) {
    case StopKind::kKill: return "kill";
    case StopKind::kPowerCut: return "power cut";
    default: return "power cut (Windows)";
  }
}

// The files compared: all but the error log, to which a stopped run and the next one both
// write what they find (a missing user file, say), and its temporaries, which no run removes
// (zentinst writes the error log without the board lock).
Tree Compared(Tree tree) {
  std::erase_if(tree, [](const auto& entry) {
    return entry.first == "Zentary.ERR" || TargetOfTemporaryName(entry.first) == "Zentary.ERR";
  });
  return tree;
}

// Stops a run on `state` at change `k`; false when the run makes fewer changes. `*left` is what
// the stop left.
bool StopRun(MemoryFileSystem& memory, const Tree& state, StopKind kind, std::uint64_t k,
             Tree* left, std::uint64_t* changes = nullptr) {
  memory.Restore(state);
  StoppingFileSystem files(memory, kind, k);
  try {
    RunCapturedZentary(files);
  } catch (const ProgramStopped&) {
  }
  if (changes) *changes = files.changes();
  *left = files.Left();
  return files.stopped();
}

// Lets a run go through on `left`: the files must end as `after`.
void ExpectCleanRunEndsAt(MemoryFileSystem& memory, const Tree& left, const Tree& after,
                          const Tree& before) {
  memory.Restore(left);
  RunOutcome next = RunCapturedZentary(memory);
  ASSERT_EQ(next.exitCode, 0) << next.console;
  const Tree now = Compared(memory.Snapshot());
  EXPECT_TRUE(now == after) << "differs:" << DescribeDifferences(now, after)
                            << "\nleft, against before:" << DescribeDifferences(left, before);
}

// The changes within which a run settles a commit record of four files: their renames or
// removals, the record's removal and the flushes.
constexpr std::uint64_t kSettlingChanges = 8;

// Stops a run on `before` at each of its changes in turn, then lets a run go through on what
// the stop left; the files must end as one uninterrupted run leaves them. Where the stop left
// the commit record, the run that settles it is stopped in turn too, and the one after it must
// end there all the same.
void SweepStops(const Tree& before, StopKind kind, const char* board) {
  MemoryFileSystem memory;
  memory.Restore(before);
  RunOutcome clean = RunCapturedZentary(memory);
  ASSERT_EQ(clean.exitCode, 0) << clean.console;
  const Tree after = Compared(memory.Snapshot());
  ASSERT_NE(Entry(after, "Zentary.DAT"), Entry(before, "Zentary.DAT"));

  std::uint64_t changes = 0;
  int recordsLeft = 0;
  Tree left, settling;
  for (std::uint64_t k = 1; StopRun(memory, before, kind, k, &left, &changes); ++k) {
    SCOPED_TRACE(std::string(KindName(kind)) + " after change " + std::to_string(k));
    ExpectCleanRunEndsAt(memory, left, after, before);
    if (::testing::Test::HasFailure()) return;
    if (!Entry(left, kCommitRecordFileName)) continue;
    ++recordsLeft;
    for (std::uint64_t m = 1; m <= kSettlingChanges; ++m) {
      SCOPED_TRACE("and the settling run after change " + std::to_string(m));
      if (!StopRun(memory, left, kind, m, &settling)) break;
      ExpectCleanRunEndsAt(memory, settling, after, before);
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(recordsLeft, 0) << "no stop fell inside the commit";
  std::cout << "[ stops    ] zentary, " << board << ", " << KindName(kind) << ": " << changes
            << " changes, the commit record left by " << recordsLeft << " stops\n";
}

void SweepBoard(Tree (*make)(), const char* board) {
  for (StopKind kind : {StopKind::kKill, StopKind::kPowerCut, StopKind::kWindowsPowerCut}) {
    ScratchDirectory dir;  // the board lock's file stays on the disk
    SweepStops(make(), kind, board);
  }
}

TEST(StopSweepTest, AResumedRunStoppedAnywhereCountsEveryCallOnce) {
  SweepBoard(ResumedBoard, "resumed board");
}

TEST(StopSweepTest, AMultiNodeRunStoppedAnywhereCountsEveryCallOnce) {
  SweepBoard(ResumedMultiNodeBoard, "board of three nodes");
}

TEST(StopSweepTest, AFirstRunStoppedAnywhereCountsEveryCallOnce) {
  SweepBoard(NewInstallation, "new installation");
}

}  // namespace
}  // namespace zentary::testing
