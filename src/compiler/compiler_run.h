#pragma once
// One run of zentary: options, the users' totals, the new part of the activity log, the data
// file and, when calls were compiled, the list files.

#include "compiler/compiler_state.h"
#include "platform/services.h"

namespace zentary {

// Runs zentary with its arguments (--lists, --quiet or -q, --help or -h, --version) and
// returns the exit code; the run-time error report ends it with the error number.
int ZentaryMain(Services& services, int argc, const char* const* argv);

// The run itself; throws RunError when a file operation fails.
void RunCompiler(Services& services, const ZentaryFlags& flags = {});

}  // namespace zentary
