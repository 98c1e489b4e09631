/*
 * Answers the command line before a program starts and wraps its run so that it ends with an exit
 * code. HandleProgramArguments goes first: a returned value means the program should end with it,
 * and nothing means go on to RunReportingErrors. Both flush the console before they hand back an
 * exit code.
 */
#include "shared/program_arguments.h"

#include <algorithm>
#include <cstring>

#include "platform/run_error.h"

namespace zentary {

namespace {

// A flag without a short form passes nullptr here, which strcmp must not be given.
bool Is(const char* argument, const char* name) {
  return name != nullptr && std::strcmp(argument, name) == 0;
}

// One line of the flag table: "  -q, --quiet      what it does".
std::string FlagLine(const char* shortName, const char* name, const char* help) {
  std::string line = "  ";
  // Four blanks stand in for "-q, ", so the long names line up.
  line += shortName != nullptr ? std::string(shortName) + ", " : std::string("    ");
  line += name;
  // The help starts after 19 characters, or two blanks after a longer name: "  -q, --quiet" has 13
  // characters and gets six blanks.
  line.resize(std::max<std::size_t>(line.size() + 2, 19), ' ');
  return line + help + "\n";
}

}  // namespace

std::string HelpText(const ProgramUsage& usage) {
  std::string text = std::string("Usage: ") + usage.program;
  if (!usage.flags.empty()) text += " [OPTION]...";
  text += std::string("\n") + usage.purpose + "\n\n";
  for (const ProgramFlag& flag : usage.flags)
    text += FlagLine(flag.shortName, flag.name, flag.help);
  text += FlagLine("-h", "--help", "show this help and end");
  text += FlagLine(nullptr, "--version", "show the version and end");
  text += "\nIt works on the files in the current directory; Zentary.OPT holds the settings.\n";
  return text;
}

std::optional<int> HandleProgramArguments(Console& console, int argc, const char* const* argv,
                                          const ProgramUsage& usage,
                                          std::vector<std::string>* given) {
  const std::string program = usage.program;
  std::vector<std::string> flags;
  // Arguments are taken from left to right and the first one that ends the program decides:
  // "--help --bad" returns 0, "--bad --help" returns 2.
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (Is(argument, "--help") || Is(argument, "-h")) {
      console.Write(HelpText(usage));
      console.Flush();
      return 0;
    }
    if (Is(argument, "--version")) {
      console.Write(program + " version " + kReleaseText + "\n");
      console.Flush();
      return 0;
    }
    auto flag = std::find_if(usage.flags.begin(), usage.flags.end(), [&](const ProgramFlag& f) {
      return Is(argument, f.name) || Is(argument, f.shortName);
    });
    if (flag == usage.flags.end()) {
      const std::string quoted = std::string("\"") + argument + "\"";
      console.WriteError(program +
                         (usage.flags.empty() ? ": takes no arguments (unexpected " + quoted + ")"
                                              : ": unexpected argument " + quoted) +
                         "; try --help\n");
      console.Flush();
      return 2;
    }
    // The long form is stored even when the short one was typed, so callers compare with one
    // spelling. A flag given twice is listed twice.
    flags.push_back(flag->name);
  }
  // Reached only when all arguments were accepted; on an early return `given` keeps its old
  // contents.
  if (given != nullptr) *given = std::move(flags);
  return std::nullopt;
}

std::optional<int> HandleProgramArguments(Console& console, int argc, const char* const* argv,
                                          const char* program, const char* purpose) {
  return HandleProgramArguments(console, argc, argv, ProgramUsage{program, purpose, {}});
}

int RunReportingErrors(Services& services, const std::function<void()>& run, ErrorLinePlace place) {
  int exitCode = 0;
  try {
    run();
  } catch (const RunError& error) {
    if (place == ErrorLinePlace::kOutput) {
      services.console.WriteLine(error.what());
    } else {
      // WriteError is given its own line end, unlike WriteLine.
      services.console.WriteError(std::string(error.what()) + "\n");
    }
    exitCode = error.code();
  }
  // What the run put in place reaches the disk also where it ended early.
  services.directoryFlushes.FlushPending();
  services.console.Flush();
  return exitCode;
}

}  // namespace zentary
