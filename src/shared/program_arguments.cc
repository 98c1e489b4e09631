#include "shared/program_arguments.h"

#include <cstring>
#include <string>

#include "platform/run_error.h"

namespace zentary {

std::optional<int> HandleProgramArguments(Console& console, int argc, const char* const* argv,
                                          const char* program, const char* purpose) {
  if (argc <= 1) return std::nullopt;
  const std::string name = program;
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    console.Write("Usage: " + name + "\n" + purpose +
                  "\nIt takes no arguments: the options file Zentary.OPT in the current "
                  "directory holds every setting.\n");
    console.Flush();
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    console.Write(name + " version " + kReleaseText + "\n");
    console.Flush();
    return 0;
  }
  console.WriteError(name + ": takes no arguments (unexpected \"" + argv[1] + "\"); try --help\n");
  return 2;
}

int RunReportingErrors(Services& services, const std::function<void()>& run) {
  int exitCode = 0;
  try {
    run();
  } catch (const RunError& error) {
    services.console.WriteLine(error.what());
    exitCode = error.code();
  }
  services.console.Flush();
  return exitCode;
}

}  // namespace zentary
