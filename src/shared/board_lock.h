#pragma once
// The board lock: one program at a time rewrites the board's files. It is an exclusive lock on
// the lock file Zentary.LCK in the current directory, beside the data file, which is created
// when missing and never removed, and then the holder file Zentary.HLD beside it, which the
// file server decides where the OS lock may not reach it (board_holder_file.h).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_lock.h"
#include "platform/services.h"
#include "shared/board_holder_file.h"

namespace zentary {

inline constexpr const char* kBoardLockFileName = "Zentary.LCK";
// The exit code of a run that gave up waiting for the lock: try again later (as sysexits'
// EX_TEMPFAIL).
inline constexpr int kGaveUpWaitingExitCode = 75;
// The exit code of a program that found, right before its commit point, that another program
// had taken the board over while it was stopped: it wrote nothing, and the other's files stand.
inline constexpr int kTakenOverExitCode = 76;
// A console program gives up after this long unless ZENTARY_LOCK_WAIT says otherwise: a normal
// run over the new text of a busy board takes seconds, so a minute and a half means something
// is stuck (a zentinst screen left open), and cron or the next node's batch job tries again.
// It outlasts the stale limit and a renewal, so that a waiter always takes over a holder that
// stopped renewing, whatever its file's time says.
inline constexpr std::chrono::seconds kDefaultLockWait{90};
static_assert(kDefaultLockWait > kHolderStaleAfter + kHolderRenewal);

// What a program says while it waits for the lock, and where the file system cannot lock.
inline constexpr const char* kWaitingForLockText =
    "Waiting for another Zentary program to finish...";
inline constexpr const char* kTakenOverText =
    "The board was taken over by another Zentary program while this one was stopped; "
    "nothing was written.";
inline constexpr const char* kCannotLockText =
    "Zentary.LCK cannot be locked on this file system; going on without the lock.";

// The data file as a program read it: its size and checksum, or that there was none.
struct DataFileSeen {
  bool exists = false;
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
  bool operator==(const DataFileSeen&) const = default;
};
// Reads Zentary.DAT afresh. A file that cannot be read is the run-time error report.
DataFileSeen SeeDataFile(Services& services);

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
    dataRead_ = other.dataRead_;
    return *this;
  }
  ~BoardLock() { Release(); }
  bool held() const { return lock_ != nullptr; }
  // Notes the data file as the program has just read it.
  void NoteDataFileRead(Services& services) { dataRead_ = SeeDataFile(services); }
  // Right before a program's commit point: confirms that the holder file under the name is
  // still this program's and that the data file is the one it read. When not (the program was
  // stopped and another took the board over), it ends the program with the line
  // kTakenOverText and kTakenOverExitCode, having written nothing.
  void ConfirmStillHeld(Services& services) const;
  // The holder file goes before the OS lock, in the reverse order of their taking.
  void Release() {
    holder_.reset();
    lock_.reset();
  }

 private:
  std::unique_ptr<FileLock> lock_;
  std::unique_ptr<HeldHolderFile> holder_;
  std::optional<DataFileSeen> dataRead_;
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
