#pragma once
// One run of zentcvt23: plain console lines, one wait for Enter, and the options file of
// releases 2.0x to 2.2x rewritten in the version-230 layout.

#include "platform/services.h"

namespace zentary {

// The run itself, reading the Enter key as a line of the console; throws RunError when a file
// operation fails or the old file holds a field without a number.
void RunConverter23(Services& services);

// Runs zentcvt23 with its arguments and returns the exit code; the run-time error report
// ends it with the error number.
int Zentcvt23Main(Services& services, int argc, const char* const* argv);

}  // namespace zentary
