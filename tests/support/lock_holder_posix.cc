#include <memory>
#include <stdexcept>

#include "platform/file_lock.h"
#include "support/holding_process.h"
#include "support/lock_holder.h"

namespace zentary::testing {

struct LockHolder::Held {
  std::unique_ptr<HoldingProcess> process;
};

LockHolder::LockHolder(const std::string& path) : held_(std::make_unique<Held>()) {
  held_->process = std::make_unique<HoldingProcess>([&path] {
    LockState state = LockState::kTaken;
    std::unique_ptr<FileLock> lock;
    const bool held = HostFileLocks().TryLock(path, &state, &lock) == 0 &&
                      state == LockState::kHeld;
    (void)lock.release();  // held until the process is killed
    return held;
  });
  if (!held_->process->held())
    throw std::runtime_error("the holder could not take the lock on " + path);
}

LockHolder::~LockHolder() { Kill(); }

void LockHolder::Kill() {
  if (held_->process) held_->process->Kill();
}

}  // namespace zentary::testing
