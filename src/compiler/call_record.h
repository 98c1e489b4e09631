#pragma once
// The lines of one call in the activity log.

#include <array>
#include <string>

namespace zentary {

inline constexpr int kMaxRecordLines = 100;
inline constexpr std::size_t kMaxLineLength = 80;

struct CallRecord {
  int count = 0;  // 0 to 100
  // Lines 1 to count, upper-cased and at most 80 characters; lines[0] is line 1.
  std::array<std::string, kMaxRecordLines> lines;
  const std::string& Line(int number) const { return lines[number - 1]; }
};

}  // namespace zentary
