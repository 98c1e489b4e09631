// The wait on an address of a POSIX host: the standard library's, which is the futex on
// Linux.

#include "platform/threads.h"

namespace zentary {

void WaitWhileEqual(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  value.wait(old, std::memory_order_acquire);
}

void WakeWaiters(std::atomic<std::uint32_t>& value) { value.notify_all(); }

}  // namespace zentary
