#pragma once
// The error log: a message shown on the console and kept, with date and time, in Zentary.ERR,
// which holds only the most recent message. And the alarm tone.

#include <string_view>

#include "platform/services.h"

namespace zentary {

inline constexpr const char* kErrorLogName = "Zentary.ERR";

// Shows the message (cut to 80 characters) after a line holding the bell character and
// replaces Zentary.ERR with its date, time and text. The program goes on.
void ReportError(Services& services, std::string_view message);

// A tone of 660 Hz for 20 ms.
void SoundAlarm(Services& services);

}  // namespace zentary
