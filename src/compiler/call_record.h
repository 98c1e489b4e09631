#pragma once
// The lines of one call in the activity log.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentary {

inline constexpr int kMaxRecordLines = 100;
inline constexpr std::size_t kMaxLineLength = 80;

struct CallRecord {
  int count = 0;  // 0 to 100
  // Lines 1 to count, upper-cased and at most 80 characters; lines[0] is line 1.
  std::array<std::string, kMaxRecordLines> lines;
  const std::string& Line(int number) const { return lines[number - 1]; }
};

// What the tally takes from a call record: its first two lines and what the keywords of the
// others count. The log compile fills it without keeping the other lines.
struct CallSummary {
  int count = 0;                // lines of the record, 0 to 100
  std::string_view logOnLine;   // line 1 when count >= 1, upper-cased
  std::string_view secondLine;  // line 2 when count >= 2, upper-cased
  // Per Activity (kNone first): how many of lines 3 to count - 1 count it.
  std::array<std::uint16_t, 6> activities{};
  bool lastLineNormal = false;  // line `count` holds "NORMALLY"
};

}  // namespace zentary
