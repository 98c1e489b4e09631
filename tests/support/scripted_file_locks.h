#pragma once
// File locks for tests: the lock is found taken by another process for a number of attempts,
// or the file system cannot lock at all, or every lock is granted whoever holds it (what a
// network client holding a caching lease does); else the host's locks are taken.

#include <memory>
#include <string>

#include "platform/file_lock.h"

namespace zentary::testing {

class ScriptedFileLocks : public FileLocks {
 public:
  // The first `takenAttempts` attempts find the lock taken (-1: every attempt).
  int takenAttempts = 0;
  bool unsupported = false;
  bool alwaysGranted = false;
  int attempts = 0;  // made so far

  int TryLock(const std::string& hostPath, LockState* state,
              std::unique_ptr<FileLock>* lock) override {
    ++attempts;
    if (unsupported) {
      *state = LockState::kUnsupported;
      return 0;
    }
    if (alwaysGranted) {
      *state = LockState::kHeld;
      *lock = std::make_unique<FileLock>();
      return 0;
    }
    if (takenAttempts < 0 || attempts <= takenAttempts) {
      *state = LockState::kTaken;
      return 0;
    }
    return HostFileLocks().TryLock(hostPath, state, lock);
  }
};

}  // namespace zentary::testing
