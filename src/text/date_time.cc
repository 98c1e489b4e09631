#include "text/date_time.h"

#include <cctype>
#include <cstddef>

namespace zentary {

namespace {

// `valueOf` gives the number for a picture letter (in lower case), or -1 for other characters.
template <typename ValueOf>
std::string FormatPicture(std::string_view picture, ValueOf valueOf) {
  std::string out;
  std::size_t i = 0;
  while (i < picture.size()) {
    char letter = picture[i];
    int value = valueOf(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
    if (value < 0) {
      out.push_back(letter);
      ++i;
      continue;
    }
    std::size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == letter) ++run;
    std::string digits = std::to_string(value);
    if (digits.size() > run) digits = digits.substr(digits.size() - run);
    char fill = std::islower(static_cast<unsigned char>(letter)) ? '0' : ' ';
    out.append(run - digits.size(), fill);
    out += digits;
    i += run;
  }
  return out;
}

}  // namespace

std::string FormatDatePicture(std::string_view picture, const DateTime& time) {
  return FormatPicture(picture, [&](char letter) {
    switch (letter) {
      case 'm': return time.month;
      case 'd': return time.day;
      case 'y': return time.year;
      default: return -1;
    }
  });
}

std::string FormatTimePicture(std::string_view picture, const DateTime& time) {
  return FormatPicture(picture, [&](char letter) {
    switch (letter) {
      case 'h': return time.hour;
      case 'm': return time.minute;
      case 's': return time.second;
      default: return -1;
    }
  });
}

}  // namespace zentary
