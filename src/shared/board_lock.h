#pragma once
// The board lock: one program at a time rewrites the board's files. It is an exclusive lock on
// the lock file Zentary.LCK in the current directory, beside the data file, which is created
// when missing and never removed, and then the holder file Zentary.HLD beside it, which the
// file server decides where the OS lock may not reach it (board_holder_file.h).

#include <chrono>
#include <memory>
#include <string>

#include "platform/file_lock.h"
#include "platform/services.h"
#include "shared/board_holder_file.h"

namespace zentary {

inline constexpr const char* kBoardLockFileName = "Zentary.LCK";
// The exit code of a run that gave up waiting for the lock: try again later (as sysexits'
// EX_TEMPFAIL).
inline constexpr int kGaveUpWaitingExitCode = 75;
// A console program gives up after this long unless ZENTARY_LOCK_WAIT says otherwise: a normal
// run over the new text of a busy board takes seconds, so a minute means something is stuck
// (a zentinst screen left open), and cron or the next node's batch job tries again.
inline constexpr std::chrono::seconds kDefaultLockWait{60};

// What a program says while it waits for the lock, and where the file system cannot lock.
inline constexpr const char* kWaitingForLockText =
    "Waiting for another Zentary program to finish...";
inline constexpr const char* kCannotLockText =
    "Zentary.LCK cannot be locked on this file system; going on without the lock.";

// The lock while a program holds it. Without the OS lock where the file system cannot lock,
// and without the holder file where the directory takes no new file.
class BoardLock {
 public:
  BoardLock() = default;
  BoardLock(std::unique_ptr<FileLock> lock, std::unique_ptr<HeldHolderFile> holder)
      : lock_(std::move(lock)), holder_(std::move(holder)) {}
  BoardLock(BoardLock&&) noexcept = default;
  BoardLock& operator=(BoardLock&& other) noexcept {
    Release();
    lock_ = std::move(other.lock_);
    holder_ = std::move(other.holder_);
    return *this;
  }
  ~BoardLock() { Release(); }
  bool held() const { return lock_ != nullptr; }
  // The holder file goes before the OS lock, in the reverse order of their taking.
  void Release() {
    holder_.reset();
    lock_.reset();
  }

 private:
  std::unique_ptr<FileLock> lock_;
  std::unique_ptr<HeldHolderFile> holder_;
};

// How long a console program waits: ZENTARY_LOCK_WAIT in whole seconds, else a minute.
std::chrono::seconds ConsoleLockWait(Environment& environment);

// Takes the board lock, waiting as `waiting` says. `*state` tells how it ended: kHeld,
// kUnsupported (the run may go on unlocked) or kTaken (given up). A lock file that can
// neither be opened nor created is the run-time error report.
BoardLock TakeBoardLock(Services& services, const LockWaiting& waiting, LockState* state);

// Ends the program with a line beginning "Gave up waiting", adding `detail`, and exit code
// kGaveUpWaitingExitCode.
[[noreturn]] void GiveUpWaiting(const std::string& detail);

// Takes the board lock for a line-oriented program, saying on the console when it waits. It
// gives up after ConsoleLockWait() with a line beginning "Gave up waiting" and exit code
// kGaveUpWaitingExitCode, having changed nothing. A file system that cannot lock is said on
// the console and the program goes on without the lock.
BoardLock LockBoardWaitingOnConsole(Services& services);

}  // namespace zentary
