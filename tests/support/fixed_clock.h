#pragma once
// The clock of the tests.

#include "platform/clock.h"

namespace zentary {

// A clock that always tells the same time, for tests.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime time) : time_(time) {}
  DateTime Now() override { return time_; }
  void Set(DateTime time) { time_ = time; }

 private:
  DateTime time_;
};

}  // namespace zentary
