#pragma once
// A clock for waits of a minute in a test that lasts a second: its steady time and its
// seconds since 1970 run `speed` times as fast as the machine's, and a pause of the calling
// thread is as much shorter. Other threads and processes keep the machine's time.

#include <chrono>
#include <thread>

#include "support/fixed_clock.h"

namespace zentary::testing {

class FastClock : public FixedClock {
 public:
  explicit FastClock(int speed) : FixedClock(DateTime{1991, 6, 5, 9, 7, 3}), speed_(speed) {}
  std::chrono::milliseconds Elapsed() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start_) * speed_;
  }
  void Sleep(std::chrono::milliseconds duration) override {
    std::this_thread::sleep_for(duration / speed_);
  }
  std::int64_t SecondsSince1970() override { return startSeconds_ + Elapsed().count() / 1000; }

 private:
  using Steady = std::chrono::steady_clock;
  const int speed_;
  const Steady::time_point start_ = Steady::now();
  const std::int64_t startSeconds_ = std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count();
};

}  // namespace zentary::testing
