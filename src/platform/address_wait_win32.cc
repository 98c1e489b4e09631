// The wait on an address of a Windows host: WaitOnAddress. The standard library of mingw-w64
// waits through a table of condition variables instead, which can miss a wake-up.

#include <windows.h>

#include "platform/threads.h"

namespace zentary {

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);

void WaitWhileEqual(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  if (value.load(std::memory_order_acquire) != old) return;
  ::WaitOnAddress(const_cast<std::atomic<std::uint32_t>*>(&value), &old, sizeof old, INFINITE);
}

void WakeWaiters(std::atomic<std::uint32_t>& value) { ::WakeByAddressAll(&value); }

}  // namespace zentary
