#include "support/fault_sweep.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include <optional>

#include "board/board_commit.h"
#include "board/board_lock.h"
#include "board/commit_record.h"
#include "platform/run_error.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {

int ExpectedExitCode(const FaultOperation& failed, int err) {
  if (!failed.onWritable) {
    switch (failed.kind) {
      case FaultKind::kOpen: return DosErrorFromErrno(err, FileOperation::kOpenForReading, true);
      case FaultKind::kClose: return kDiskReadError;  // a failed close of a file being read
      default: return DosErrorFromErrno(err, FileOperation::kRead, true);
    }
  }
  switch (failed.kind) {
    case FaultKind::kOpen: return DosErrorFromErrno(err, FileOperation::kCreate, true);
    case FaultKind::kClose: return DosErrorFromErrno(err, FileOperation::kClose, true);
    case FaultKind::kRename: return DosErrorFromErrno(err, FileOperation::kRename, true);
    case FaultKind::kFlushDirectory: return 0;  // said, and the files are in place
    default: return DosErrorFromErrno(err, FileOperation::kWrite, true);
  }
}

std::string CheckWholeFiles(const Tree& now, const Tree& before, const Tree& after) {
  std::string problems;
  for (const auto& [name, bytes] : now) {
    auto old = before.find(name);
    auto fresh = after.find(name);
    if (old == before.end() && fresh == after.end()) {
      problems += " stray file " + name + ";";
    } else if ((old == before.end() || old->second != bytes) &&
               (fresh == after.end() || fresh->second != bytes)) {
      problems += " " + name + " is neither as before nor as after a clean run;";
    }
  }
  for (const auto& [name, bytes] : before) {
    if (!now.count(name)) problems += " " + name + " is gone;";
  }
  return problems;
}

std::string Describe(const FaultOperation& failed, int err) {
  std::string name = err == ENOSPC   ? "ENOSPC"
                     : err == EACCES ? "EACCES"
                     : err == EIO    ? "EIO"
                                     : std::to_string(err);
  std::string on = failed.path.empty() ? failed.target : failed.path;
  if (failed.kind == FaultKind::kRename) on += " -> " + failed.target;
  return failed.detail + " #" + std::to_string(failed.number) + " on " + on + " (" + name + ")";
}

namespace {

int RunCatching(const std::function<int(FileSystem&)>& run, FileSystem& files) {
  try {
    return run(files);
  } catch (const RunError& error) {
    return error.code();
  }
}

}  // namespace

std::optional<std::string> Entry(const Tree& tree, const std::string& name) {
  auto found = tree.find(name);
  if (found == tree.end()) return std::nullopt;
  return found->second;
}

Tree CheckListsDueRecord(const Tree& now, const Tree& before, const Tree& after) {
  constexpr const char* kRecord = "Zentary.LST";
  const bool counted = Entry(now, "Zentary.DAT") == Entry(after, "Zentary.DAT") &&
                       Entry(after, "Zentary.DAT") != Entry(before, "Zentary.DAT");
  bool listsDone = true;
  for (const auto& [name, bytes] : after) {
    if (name.find("Zenty") != std::string::npos) listsDone &= Entry(now, name) == bytes;
  }
  const std::optional<std::string> record = Entry(now, kRecord);
  if (record) {
    EXPECT_TRUE(counted) << kRecord << " without the calls counted";
    EXPECT_EQ(*record, "");
  } else {
    EXPECT_TRUE(!counted || listsDone) << "lists unfinished and no " << kRecord;
  }
  Tree without = now;
  without.erase(kRecord);
  return without;
}

SweepFigures SweepEveryOperation(const Tree& before, const std::function<int(FileSystem&)>& run,
                                 const FilePairs& pairs, const FaultCheck& check,
                                 const LeftRecords& records) {
  SweepFigures figures;
  // The clean run on the disk is the measure of the others, which run in memory; the memory
  // file system must leave what the disk leaves.
  RestoreTree(before);
  EXPECT_EQ(RunCatching(run, HostFileSystem()), 0);
  Tree after = SnapshotTree();
  EXPECT_NE(after, before) << "the run must change a file";
  // The board lock's file is the lock service's, which stays on the disk.
  if (!before.count(kBoardLockFileName)) after.erase(kBoardLockFileName);

  MemoryFileSystem memory;
  memory.Restore(before);
  EXPECT_EQ(RunCatching(run, memory), 0);
  if (memory.Snapshot() != after) {
    ADD_FAILURE() << "in memory the run leaves another tree:"
                  << DescribeDifferences(memory.Snapshot(), after);
    return figures;
  }

  FaultInjectingFileSystem files(memory);
  memory.Restore(before);
  EXPECT_EQ(RunCatching(run, files), 0);
  if (memory.Snapshot() != after) {
    ADD_FAILURE() << "the injecting file system must change nothing";
    return figures;
  }
  figures.operations = files.operations();
  for (int err : kSweptErrors) {
    for (std::uint64_t k = 1;; ++k) {
      memory.Restore(before);
      files.Reset();
      files.FailOperation(k, err);
      const int code = RunCatching(run, files);
      if (!files.injected()) {
        EXPECT_EQ(code, 0);
        EXPECT_EQ(k, figures.operations + 1);
        break;
      }
      ++figures.faults;
      const FaultOperation failed = files.failed();
      SCOPED_TRACE(Describe(failed, err));
      const int expectedCode = ExpectedExitCode(failed, err);
      EXPECT_EQ(code, expectedCode);
      // A commit record stays only once the data file is in place; settled, as the next
      // program that takes the lock does first, it puts the rest in place.
      const Tree left = memory.Snapshot();
      if (Entry(left, kCommitRecordFileName)) {
        EXPECT_EQ(Entry(left, "Zentary.DAT"), Entry(after, "Zentary.DAT"))
            << "a commit record left, yet the data file is not the new one";
        TestServices t(memory);
        SettlePendingCommit(t.services);
        EXPECT_FALSE(Entry(memory.Snapshot(), kCommitRecordFileName));
      }
      const Tree now = records ? records(memory.Snapshot(), before, after) : memory.Snapshot();
      EXPECT_EQ(CheckWholeFiles(now, before, after), "");
      for (const auto& [first, second] : pairs) {
        const bool old = Entry(now, first) == Entry(before, first) &&
                         Entry(now, second) == Entry(before, second);
        const bool fresh = Entry(now, first) == Entry(after, first) &&
                           Entry(now, second) == Entry(after, second);
        if (failed.kind == FaultKind::kRename && failed.target.ends_with(second)) {
          ++figures.betweenRenames;
          EXPECT_TRUE(fresh) << "the commit left by a failed rename of " << second
                             << " does not put it in place";
        }
        EXPECT_TRUE(old || fresh) << first << " and " << second << " do not belong together";
      }
      if (check) {
        memory.Restore(left);  // the next run settles what the failed one left by itself
        check(failed, expectedCode, now, after, memory);
      }
      if (::testing::Test::HasFailure()) return figures;
    }
  }
  return figures;
}

}  // namespace zentary::testing
