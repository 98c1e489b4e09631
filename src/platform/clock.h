#pragma once
// The current date and time, and their formatting by picture.

#include <cstdint>
#include <string>
#include <string_view>

namespace zentary {

struct DateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
  // The local time now, with its distance from UTC in minutes (east positive) in
  // `*utcOffsetMinutes`, both of the same moment.
  virtual DateTime NowWithOffset(int* utcOffsetMinutes) = 0;
};

// The local time of the machine.
Clock& SystemClock();

// The machine's local time at `secondsSince1970` (a file's modification time, say), with the
// local time's distance from UTC in minutes (east positive) in `*utcOffsetMinutes`.
DateTime LocalTimeAt(std::int64_t secondsSince1970, int* utcOffsetMinutes);

// Formats a date by a picture of runs of M (month), d (day) and y (year) letters; other
// characters are copied. A run receives the number right-aligned, keeping its rightmost
// digits; a lower-case letter fills unused places with "0", an upper-case one with blanks.
std::string FormatDatePicture(std::string_view picture, const DateTime& time);
// The same for a time picture of H (hour), m (minutes) and s (seconds) letters.
std::string FormatTimePicture(std::string_view picture, const DateTime& time);

}  // namespace zentary
