#pragma once
// The processors of the machine and the threads that run work on them.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace zentary {

// A thread started by Threads::Start.
class WorkerThread {
 public:
  virtual ~WorkerThread() = default;
  // Waits until the work has returned.
  virtual void Join() = 0;
};

class Threads {
 public:
  virtual ~Threads() = default;
  // How many processors may run threads of this program at once (at least 1).
  virtual unsigned ProcessorCount() = 0;
  // Runs `work` on a thread of its own; null when the machine could not start one.
  virtual std::unique_ptr<WorkerThread> Start(std::function<void()> work) = 0;
};

// The threads of the machine the programs run on.
Threads& HostThreads();

// Sleeps while `value` holds `old` (it may also return before it changed): the wait of one
// thread for another, which WakeWaiters ends once the other has changed the value. Through the
// system's own wait on an address (futex, WaitOnAddress).
void WaitWhileEqual(const std::atomic<std::uint32_t>& value, std::uint32_t old);
// Wakes every thread that waits in WaitWhileEqual on `value`.
void WakeWaiters(std::atomic<std::uint32_t>& value);

}  // namespace zentary
