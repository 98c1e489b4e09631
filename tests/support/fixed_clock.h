#pragma once
// The clock of the tests.

#include "platform/clock.h"

namespace zentary {

// A clock that always tells the same time, for tests.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime time, int utcOffsetMinutes = 0)
      : time_(time), offset_(utcOffsetMinutes) {}
  DateTime Now() override { return time_; }
  DateTime NowWithOffset(int* utcOffsetMinutes) override {
    *utcOffsetMinutes = offset_;
    return time_;
  }
  void Set(DateTime time, int utcOffsetMinutes = 0) {
    time_ = time;
    offset_ = utcOffsetMinutes;
  }

 private:
  DateTime time_;
  int offset_;
};

}  // namespace zentary
