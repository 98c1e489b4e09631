#pragma once
// The error log: a message shown on the console and kept, with date and time, in Zentary.ERR,
// which holds only the most recent message. And the alarm tone.

#include <string>
#include <string_view>

#include "platform/services.h"

namespace zentary {

inline constexpr const char* kErrorLogName = "Zentary.ERR";

// Shows the message (cut to 80 characters) after a line holding the bell character and
// replaces Zentary.ERR with its date, time and text. The program goes on.
void ReportError(Services& services, std::string_view message);

// What the last report made with this memory wrote to Zentary.ERR.
struct ErrorLogMemory {
  bool written = false;
  DateTime time;
  std::string message;
};

// ReportError for a run that may report the same message very often (a full user table meets
// every call of a new caller): a report whose date, time and text equal those of the last
// report made with `memory` shows the message but leaves Zentary.ERR as it is, since the file
// would receive the same bytes. Only for reports between which no other report is made.
void ReportError(Services& services, ErrorLogMemory& memory, std::string_view message);

// A tone of 660 Hz for 20 ms.
void SoundAlarm(Services& services);

}  // namespace zentary
