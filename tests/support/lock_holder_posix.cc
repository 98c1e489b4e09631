/*
 * Takes the lock inside a forked HoldingProcess, whose one-byte report decides whether the
 * constructor returns or throws.
 */
#include <memory>
#include <stdexcept>

#include "platform/file_lock.h"
#include "support/lock_holder.h"

namespace zentary::testing {

LockHolder::LockHolder(const std::string& path) {
  process_ = std::make_unique<HoldingProcess>([&path] {
    LockState state = LockState::kTaken;
    std::unique_ptr<FileLock> lock;
    // A zero from TryLock is not enough: the state must be kHeld too, and it starts as kTaken so
    // that an untouched value counts as not held.
    const bool held = HostFileLocks().TryLock(path, &state, &lock) == 0 &&
                      state == LockState::kHeld;
    (void)lock.release();  // held until the process is killed
    return held;
  });
  if (!process_->held()) throw std::runtime_error("the holder could not take the lock on " + path);
}

LockHolder::~LockHolder() { Kill(); }

void LockHolder::Kill() {
  if (process_) process_->Kill();
}

}  // namespace zentary::testing
