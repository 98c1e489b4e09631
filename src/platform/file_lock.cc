#include "platform/file_lock.h"

#include <algorithm>
#include <thread>

namespace zentary {

int WaitForLock(FileLocks& locks, const std::string& hostPath, const LockWaiting& waiting,
                LockState* state, std::unique_ptr<FileLock>* lock) {
  // Short enough that a run that waited starts right after the one before it; a try costs
  // one system call.
  constexpr std::chrono::milliseconds kRetry{25};
  using Steady = std::chrono::steady_clock;
  const Steady::time_point start = Steady::now();
  for (bool first = true;; first = false) {
    if (int err = locks.TryLock(hostPath, state, lock)) return err;
    if (*state != LockState::kTaken) return 0;
    if (first && waiting.started) waiting.started();
    if (waiting.giveUp && waiting.giveUp()) return 0;
    // In milliseconds, the unit of the limit, whose largest value (no limit) would overflow
    // a finer one.
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start);
    if (waited >= waiting.limit) return 0;
    std::this_thread::sleep_for(std::min(kRetry, waiting.limit - waited));
  }
}

}  // namespace zentary
