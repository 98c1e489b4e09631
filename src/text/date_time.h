#pragma once
// A date and time as the suite's files and screens give them, and their formatting by picture.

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

// Formats a date by a picture of runs of M (month), d (day) and y (year) letters; other
// characters are copied. A run receives the number right-aligned, keeping its rightmost
// digits; a lower-case letter fills unused places with "0", an upper-case one with blanks.
std::string FormatDatePicture(std::string_view picture, const DateTime& time);
// The same for a time picture of H (hour), m (minutes) and s (seconds) letters.
std::string FormatTimePicture(std::string_view picture, const DateTime& time);

}  // namespace zentary
