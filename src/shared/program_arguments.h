#pragma once
// The programs take no arguments; --help and --version are answered without touching a file.

#include <functional>
#include <optional>

#include "platform/services.h"

namespace zentary {

inline constexpr const char* kReleaseText = "2.5";

// Returns the exit code when the arguments end the program at once (--help, --version, or an
// argument the program does not take), or nothing when the program should run. The answer
// goes to `console`, the complaint about an argument to its error side.
std::optional<int> HandleProgramArguments(Console& console, int argc, const char* const* argv,
                                          const char* program, const char* purpose);

// Runs a line-oriented program: the run-time error report that ends `run` becomes its line on
// the console and the exit code; a normal end gives 0.
int RunReportingErrors(Services& services, const std::function<void()>& run);

}  // namespace zentary
