#pragma once
// The processors of the machine and the threads that run work on them.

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

}  // namespace zentary
