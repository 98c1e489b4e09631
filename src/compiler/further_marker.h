#pragma once
// The resume marker of the further logs, Zentary.NSZ: one line per log, "offset name", in the
// order of the list of further logs. The name is the log's as the list spells it, so that an
// offset is only ever applied to the log it was taken from, wherever that log stands in the
// list; the offsets of logs taken out of the list follow, kept for when they are put back.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"

namespace zentary {

inline constexpr const char* kFurtherMarkerFileName = "Zentary.NSZ";

struct LogOffset {
  std::string name;  // the log's full name, as the list gives it
  std::int64_t offset = 0;
};

// The offsets stored by the last run (none without the file). A line whose first word is not
// a decimal number is the run-time error 106; a line without a name is ignored.
std::vector<LogOffset> ReadFurtherOffsets(Services& services);

// The text of the marker, a line ended by CR LF for each offset in the order given.
std::string FormatFurtherOffsets(const std::vector<LogOffset>& offsets);

}  // namespace zentary
