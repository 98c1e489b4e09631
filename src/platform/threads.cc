// Threads through the standard library, which is the native one on every host the programs
// are built for (POSIX threads; on Windows the posix-thread runtime of mingw-w64).

#include "platform/threads.h"

#include <system_error>
#include <thread>

namespace zentary {

namespace {

class StandardThread : public WorkerThread {
 public:
  explicit StandardThread(std::function<void()> work) : thread_(std::move(work)) {}
  ~StandardThread() override { Join(); }
  void Join() override {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

class StandardThreads : public Threads {
 public:
  unsigned ProcessorCount() override {
    unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : count;
  }
  std::unique_ptr<WorkerThread> Start(std::function<void()> work) override {
    try {
      return std::make_unique<StandardThread>(std::move(work));
    } catch (const std::system_error&) {
      return nullptr;
    }
  }
};

}  // namespace

Threads& HostThreads() {
  static StandardThreads threads;
  return threads;
}

}  // namespace zentary
