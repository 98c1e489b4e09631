#pragma once
// What the tally takes of one call record of the activity log (the lines between two
// separator lines): who called, what the lines between the second and the last count, and
// whether the call ended normally. The log's readers make it; TallyCall takes it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "compiler/activity_keywords.h"
#include "shared/user_table.h"

namespace zentary {

// Of a record, the first 100 lines count, and of each line its first 80 characters.
inline constexpr int kMaxRecordLines = 100;
inline constexpr std::size_t kMaxLineLength = 80;

// Who made a call, as the first two lines of its record tell.
struct CallerOfCall {
  bool logOn = false;               // line 1 is a log-on line: it holds "BAUD" or "ON LOCALLY"
  char name[kUserNameLength] = {};  // CallerName of line 1, when logOn
  std::uint16_t number = 0;         // CallerNumber of line 2 (0 without one), when logOn
};

struct CallSummary {
  int lines = 0;  // all of them, also those past the 100th
  CallerOfCall caller;
  // Per Activity: how many of lines 3 to (the last, or the 100th) - 1 count it.
  std::array<std::uint16_t, kActivityKinds> activities{};
  bool lastLineNormal = false;  // the last line counted holds "NORMALLY"
};

}  // namespace zentary
