#pragma once
// Runs a built program in the current directory and collects what it wrote.

#include <string>
#include <vector>

namespace zentary::testing {

struct ProgramResult {
  int exitCode = -1;  // the exit code, or 128 + the signal that ended it
  std::string out;    // standard output
  std::string err;    // standard error
};

struct RunOptions {
  std::vector<std::string> arguments;
  // Run as the unprivileged user 65534 (nobody), so that read-only files are read-only.
  bool asNobody = false;
  std::string input;  // standard input
};

ProgramResult RunProgram(const std::string& program, const RunOptions& options = {});
inline ProgramResult RunProgram(const std::string& program, std::vector<std::string> arguments) {
  RunOptions options;
  options.arguments = std::move(arguments);
  return RunProgram(program, options);
}

// True when this process may run programs as another user (it runs as root).
bool CanRunAsNobody();

// True where RunProgram can run the host's own tools (python3, the shell): not in a Windows
// build, whose tests run under wine.
bool CanRunHostTools();

}  // namespace zentary::testing
