// On Windows a lock belongs to the handle that took it: one held in this process shuts out
// the programs that the tests start as surely as another process would, and closing the
// handle is what the system does for a process that was killed.

#include <memory>
#include <stdexcept>

#include "platform/file_lock.h"
#include "support/lock_holder.h"

namespace zentary::testing {

struct LockHolder::Held {
  std::unique_ptr<FileLock> handle;
};

LockHolder::LockHolder(const std::string& path) : held_(std::make_unique<Held>()) {
  LockState state = LockState::kTaken;
  if (HostFileLocks().TryLock(path, &state, &held_->handle) != 0 || state != LockState::kHeld) {
    throw std::runtime_error("could not take the lock on " + path);
  }
}

LockHolder::~LockHolder() { Kill(); }

void LockHolder::Kill() { held_->handle.reset(); }

}  // namespace zentary::testing
