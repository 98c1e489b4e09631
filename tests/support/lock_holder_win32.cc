// On Windows a lock belongs to the handle that took it: one held in this process shuts out
// the programs that the tests start as surely as another process would, and closing the
// handle is what the system does for a process that was killed.

#include <stdexcept>

#include "support/lock_holder.h"

namespace zentary::testing {

LockHolder::LockHolder(const std::string& path) {
  LockState state = LockState::kTaken;
  if (HostFileLocks().TryLock(path, &state, &handle_) != 0 || state != LockState::kHeld) {
    throw std::runtime_error("could not take the lock on " + path);
  }
}

LockHolder::~LockHolder() { Kill(); }

void LockHolder::Kill() { handle_.reset(); }

}  // namespace zentary::testing
