#pragma once
// Exclusive advisory locks on files, held between processes of any user on one machine, so
// that programs working on the same files take turns. The OS releases a lock when its holder
// ends, however it ends.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace zentary {

// A lock that is held for as long as the object lives.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

enum class LockState {
  kHeld,         // the lock is ours
  kTaken,        // another process holds it
  kUnsupported,  // the file system cannot lock this file
};

class FileLocks {
 public:
  virtual ~FileLocks() = default;
  // Opens the lock file `hostPath`, creating it when missing (it is never removed), and tries
  // once, without waiting, to lock it exclusively. Returns an errno when the file can neither
  // be opened nor created; else 0 with `*state` set and, when it is kHeld, `*lock`.
  virtual int TryLock(const std::string& hostPath, LockState* state,
                      std::unique_ptr<FileLock>* lock) = 0;
};

// The locks of the machine the programs run on.
FileLocks& HostFileLocks();

// How long and how to wait for a lock that another process holds.
struct LockWaiting {
  // Given up once this much time has passed since the lock was first found taken.
  std::chrono::milliseconds limit = std::chrono::milliseconds::max();
  // Called once, when the lock is first found taken.
  std::function<void()> started;
  // Asked between attempts; true gives up at once (a key the user pressed, say).
  std::function<bool()> giveUp;
  // Given a line to say, such as that a holder gone silent was taken over.
  std::function<void(const std::string&)> notice;
};

// Takes the lock on `hostPath`, trying again every few milliseconds while another process
// holds it, as `waiting` says. Returns an errno when the lock file can neither be opened nor
// created; else 0 with `*state` kHeld (and `*lock`), kUnsupported, or kTaken when it gave up.
int WaitForLock(FileLocks& locks, const std::string& hostPath, const LockWaiting& waiting,
                LockState* state, std::unique_ptr<FileLock>* lock);

}  // namespace zentary
