#include "shared/program_arguments.h"

#include <cstdio>
#include <cstring>

#include "platform/run_error.h"

namespace zentary {

std::optional<int> HandleProgramArguments(int argc, const char* const* argv, const char* program,
                                          const char* purpose) {
  if (argc <= 1) return std::nullopt;
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf("Usage: %s\n%s\nIt takes no arguments: the options file Zentary.OPT in the "
                "current directory holds every setting.\n",
                program, purpose);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s version %s\n", program, kReleaseText);
    return 0;
  }
  std::fprintf(stderr, "%s: takes no arguments (unexpected \"%s\"); try --help\n", program,
               argv[1]);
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
