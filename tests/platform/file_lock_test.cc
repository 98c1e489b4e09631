/*
 * Tries the host's file lock on board.lck in a scratch directory, both with single attempts and
 * with waits. TryOnce makes one attempt and returns its state, while the waiting tests go through
 * WaitForLock and its callbacks. Where the holder has to die, a LockHolder takes the lock before
 * the attempt that expects kTaken.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include "support/lock_holder.h"
#include "support/scratch_directory.h"

namespace zentary {
namespace {

using testing::FileExists;
using testing::LockHolder;
using testing::ScratchDirectory;

LockState TryOnce(std::unique_ptr<FileLock>* lock) {
  // Neither result that the tests look for, so a call that returns 0 without setting the state
  // does not pass.
  LockState state = LockState::kUnsupported;
  EXPECT_EQ(HostFileLocks().TryLock("board.lck", &state, lock), 0);
  return state;
}

TEST(FileLockTest, OneHolderAtATimeAndTheFileStays) {
  ScratchDirectory dir;
  std::unique_ptr<FileLock> first, second;
  EXPECT_EQ(TryOnce(&first), LockState::kHeld);
  EXPECT_TRUE(FileExists("board.lck"));
  EXPECT_EQ(TryOnce(&second), LockState::kTaken);  // another open file, as another process
  EXPECT_EQ(second, nullptr);
  first.reset();
  EXPECT_TRUE(FileExists("board.lck"));
  EXPECT_EQ(TryOnce(&second), LockState::kHeld);
}

TEST(FileLockTest, AKilledHolderReleasesTheLockAtOnce) {
  ScratchDirectory dir;
  LockHolder holder("board.lck");
  std::unique_ptr<FileLock> lock;
  EXPECT_EQ(TryOnce(&lock), LockState::kTaken);
  holder.Kill();
  EXPECT_EQ(TryOnce(&lock), LockState::kHeld);
}

TEST(FileLockTest, WaitingEndsWithTheLimitOrWhenAskedAndSaysOnceThatItWaits) {
  ScratchDirectory dir;
  LockHolder holder("board.lck");
  // The first round ends by the limit of 120 ms, since giveUp then never returns true; the second
  // ends at the third question, long before its 60 seconds.
  for (bool byKey : {false, true}) {
    int started = 0, asked = 0;
    LockWaiting waiting;
    waiting.limit = std::chrono::milliseconds(byKey ? 60000 : 120);
    waiting.started = [&] { ++started; };
    // The count comes first in the condition, so that questions are counted in the round without a
    // key as well.
    waiting.giveUp = [&] { return ++asked == 3 && byKey; };
    LockState state = LockState::kHeld;
    std::unique_ptr<FileLock> lock;
    EXPECT_EQ(WaitForLock(HostFileLocks(), "board.lck", waiting, &state, &lock), 0);
    EXPECT_EQ(state, LockState::kTaken);
    EXPECT_EQ(lock, nullptr);
    EXPECT_EQ(started, 1);
    if (byKey) EXPECT_EQ(asked, 3);
    else EXPECT_GE(asked, 2);  // tried again meanwhile
  }
}

TEST(FileLockTest, AWaitWithoutLimitEndsWhenTheHolderEnds) {
  ScratchDirectory dir;
  LockHolder holder("board.lck");
  int asked = 0;
  LockWaiting waiting;  // no limit
  waiting.giveUp = [&] {
    // Killed within the third question, the holder must be gone by the next attempt, so no fourth
    // question follows.
    if (++asked == 3) holder.Kill();
    return false;
  };
  LockState state = LockState::kTaken;
  std::unique_ptr<FileLock> lock;
  EXPECT_EQ(WaitForLock(HostFileLocks(), "board.lck", waiting, &state, &lock), 0);
  EXPECT_EQ(state, LockState::kHeld);
  EXPECT_NE(lock, nullptr);
  EXPECT_EQ(asked, 3);
}

TEST(FileLockTest, ALockFileThatCannotBeCreatedIsAnError) {
  ScratchDirectory dir;
  LockState state = LockState::kHeld;
  std::unique_ptr<FileLock> lock;
  EXPECT_EQ(HostFileLocks().TryLock("missing/board.lck", &state, &lock), ENOENT);
  EXPECT_EQ(lock, nullptr);
}

}  // namespace
}  // namespace zentary
