#pragma once
// A call record given by its lines, as the tests write them, and what the tally takes of it,
// found the plain way the rules are written: every keyword searched for in every line.

#include <string>
#include <vector>

#include "compiler/call_record.h"
#include "compiler/caller_line.h"

namespace zentary::testing {

// The activity of a record line: the first keyword, in the order of testing, that it holds.
inline Activity ActivityPlainly(const std::string& line) {
  if (line.find("LINE MESSAGE") != std::string::npos) return Activity::kMessage;
  if (line.find("DOWNLOADED") != std::string::npos) return Activity::kDownload;
  if (line.find("UPLOADED") != std::string::npos) return Activity::kUpload;
  if (line.find("* DOOR") != std::string::npos) return Activity::kDoor;
  if (line.find("SECURITY") != std::string::npos) return Activity::kSecurity;
  return Activity::kNone;
}

// `lines` are upper-cased and at most 80 characters, as the log's reader hands them on; of
// more than 100, the first 100 count.
inline CallSummary SummaryOfLines(const std::vector<std::string>& lines) {
  CallSummary call;
  call.lines = static_cast<int>(lines.size());
  const int n = std::min(call.lines, kMaxRecordLines);
  if (n == 0) return call;
  call.caller = CallerOf(lines[0], n >= 2 ? lines[1] : std::string());
  for (int j = 3; j <= n - 1; ++j)
    ++call.activities[static_cast<int>(ActivityPlainly(lines[j - 1]))];
  call.lastLineNormal = lines[n - 1].find("NORMALLY") != std::string::npos;
  return call;
}

}  // namespace zentary::testing
