#pragma once
// The current date and time.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/date_time.h"

namespace zentary {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
  // The local time now, with its distance from UTC in minutes (east positive) in
  // `*utcOffsetMinutes`, both of the same moment.
  virtual DateTime NowWithOffset(int* utcOffsetMinutes) = 0;
  // A time that only goes forward, to measure waits by; the machine's steady clock.
  virtual std::chrono::milliseconds Elapsed();
  // Pauses the calling thread for `duration`.
  virtual void Sleep(std::chrono::milliseconds duration);
  // The seconds since 1970 (UTC), to compare with the modification time of a file.
  virtual std::int64_t SecondsSince1970();
};

// The local time of the machine.
Clock& SystemClock();

// The machine's local time at `secondsSince1970` (a file's modification time, say), with the
// local time's distance from UTC in minutes (east positive) in `*utcOffsetMinutes`.
DateTime LocalTimeAt(std::int64_t secondsSince1970, int* utcOffsetMinutes);

}  // namespace zentary
