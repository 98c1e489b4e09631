#pragma once
// The programs take no arguments but their few flags; --help (-h) and --version are answered
// without touching a file.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace zentary {

inline constexpr const char* kReleaseText = "2.5";

// A flag that a program takes besides --help and --version.
struct ProgramFlag {
  const char* name;       // the long form, "--quiet"
  const char* shortName;  // the short form, "-q", or nullptr
  const char* help;       // what it does, for the help text (at most 60 columns)
};

struct ProgramUsage {
  const char* program;             // "zentary"
  const char* purpose;             // lines of at most 80 columns, the last without "\n"
  std::vector<ProgramFlag> flags;  // none for most programs
};

// Returns the exit code when the arguments end the program at once (--help or -h, --version,
// or an argument the program does not take: a line on the console's error side and exit code
// 2), or nothing when the program should run; then `given`, where asked for, holds the long
// forms of the flags given. The answer goes to `console`.
std::optional<int> HandleProgramArguments(Console& console, int argc, const char* const* argv,
                                          const ProgramUsage& usage,
                                          std::vector<std::string>* given = nullptr);
// The same for a program without flags.
std::optional<int> HandleProgramArguments(Console& console, int argc, const char* const* argv,
                                          const char* program, const char* purpose);

// The help text of --help: usage, purpose, the flags, where the settings are; every line
// within 80 columns.
std::string HelpText(const ProgramUsage& usage);

// Where a program says the run-time error that ended it: with the rest of its console text
// on standard output, or, for a program whose standard output holds only what was asked of it
// (zentview's view, page or data), on standard error.
enum class ErrorLinePlace { kOutput, kStandardError };

// Runs a line-oriented program: the run-time error report that ends `run` becomes its line,
// where `place` says, and the exit code; a normal end gives 0. Either way the directories that
// the run renamed files into and has not flushed are flushed then.
int RunReportingErrors(Services& services, const std::function<void()>& run,
                       ErrorLinePlace place = ErrorLinePlace::kOutput);

}  // namespace zentary
