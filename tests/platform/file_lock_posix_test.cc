// The lock against the record locks of other programs on the same file: wine's LockFileEx and
// Samba's posix locking take one on the first byte, the NFS client (and lockf) on the whole
// file; either shuts the programs out, and the programs' lock shuts either out. A lock file that
// is no ordinary file is refused.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

#include "platform/file_lock.h"
#include "platform/file_system.h"
#include "support/holding_process.h"
#include "support/lock_holder.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary {
namespace {

using testing::CanRunAsNobody;
using testing::HoldingProcess;
using testing::InAnotherProcess;
using testing::ScratchDirectory;
using testing::TakeRecordLock;

LockState TryOnce(std::unique_ptr<FileLock>* lock) {
  LockState state = LockState::kUnsupported;
  EXPECT_EQ(HostFileLocks().TryLock("board.lck", &state, lock), 0);
  return state;
}

struct RecordLockCase {
  const char* what;
  off_t start;
  off_t length;
  bool exclusive;
};

const RecordLockCase kRecordLocks[] = {
    {"the first byte, as wine and Samba lock it", 0, 1, true},
    {"the whole file, as lockf and NFS lock it", 0, 0, true},
    {"the first byte shared, as wine locks a read-only file", 0, 1, false},
};

TEST(FileLockPosixTest, ARecordLockOfAnotherProcessIsTakenAndOursShutsItOut) {
  for (const RecordLockCase& c : kRecordLocks) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    auto other = std::make_unique<HoldingProcess>(
        [&] { return TakeRecordLock("board.lck", c.start, c.length, c.exclusive); });
    ASSERT_TRUE(other->held());
    std::unique_ptr<FileLock> lock;
    EXPECT_EQ(TryOnce(&lock), LockState::kTaken);
    other.reset();
    ASSERT_EQ(TryOnce(&lock), LockState::kHeld);

    auto canTake = [&] { return TakeRecordLock("board.lck", c.start, c.length, c.exclusive); };
    EXPECT_FALSE(InAnotherProcess(canTake));
    lock.reset();
    EXPECT_TRUE(InAnotherProcess(canTake));
  }
}

// A lock file that root made may be read-only to another user, who locks it through a
// read-only descriptor: that lock still shuts out every writable holder and every other
// read-only one, and is shut out by them.
TEST(FileLockPosixTest, AHolderThatMayOnlyReadTheFileExcludesAndIsExcluded) {
  if (!CanRunAsNobody()) GTEST_SKIP() << "needs root to run as another user";
  ScratchDirectory dir;
  ::chmod(dir.path().c_str(), 0777);
  {
    std::unique_ptr<FileLock> made;
    ASSERT_EQ(TryOnce(&made), LockState::kHeld);
  }
  ::chmod("board.lck", 0644);
  auto lockAsNobody = [] {
    static std::unique_ptr<FileLock> kept;  // until the process ends
    LockState state = LockState::kUnsupported;
    return HostFileLocks().TryLock("board.lck", &state, &kept) == 0 && state == LockState::kHeld;
  };

  auto nobody = std::make_unique<HoldingProcess>(lockAsNobody, true);
  ASSERT_TRUE(nobody->held());
  std::unique_ptr<FileLock> lock;
  EXPECT_EQ(TryOnce(&lock), LockState::kTaken);
  EXPECT_FALSE(InAnotherProcess(lockAsNobody, true));
  EXPECT_FALSE(InAnotherProcess([] { return TakeRecordLock("board.lck", 0, 1, true); }));
  nobody.reset();

  testing::LockHolder root("board.lck");
  EXPECT_FALSE(InAnotherProcess(lockAsNobody, true));
  root.Kill();
  EXPECT_TRUE(InAnotherProcess(lockAsNobody, true));
}

// A FIFO under the lock file's name: neither the writable open (root) nor the read-only one
// (another user, where root's FIFO may only be read) waits for a writer, and what is no
// ordinary file is refused. The check runs in a process that the alarm ends should it wait.
TEST(FileLockPosixTest, AFifoAsTheLockFileIsRefusedWithoutWaiting) {
  struct Case {
    const char* what;
    mode_t mode;
    bool asNobody;
  } cases[] = {
      {"writable, as its owner", 0600, false},
      {"read-only, as another user", 0444, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asNobody && !CanRunAsNobody()) continue;
    ScratchDirectory dir;
    ::chmod(dir.path().c_str(), 0777);
    ASSERT_EQ(::mkfifo("board.lck", c.mode), 0);
    ASSERT_EQ(::chmod("board.lck", c.mode), 0);  // whatever the umask
    EXPECT_TRUE(InAnotherProcess(
        [] {
          ::alarm(10);
          std::unique_ptr<FileLock> lock;
          LockState state = LockState::kUnsupported;
          return HostFileLocks().TryLock("board.lck", &state, &lock) == kNotOrdinaryFile &&
                 lock == nullptr;
        },
        c.asNobody));
  }
}

}  // namespace
}  // namespace zentary
