#pragma once
// The alarm of the tests.

#include "platform/alarm.h"

namespace zentary {

// Counts the tones, for tests.
class CountingAlarm : public Alarm {
 public:
  void Tone(int, int) override { ++tones_; }
  int tones() const { return tones_; }

 private:
  int tones_ = 0;
};

}  // namespace zentary
