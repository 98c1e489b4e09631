#pragma once
// Runs a built program in the current directory and collects what it wrote.

#include <memory>
#include <string>
#include <vector>

namespace zentary::testing {

struct ProgramResult {
  int exitCode = -1;  // the exit code, or 128 + the signal that ended it
  // Standard output as the console's text, in UTF-8 with "\n" line ends. On Windows the
  // line-oriented console writes a file or a pipe in the OEM code page with CR LF line ends:
  // that is read back here, so that the text compares as on other systems. Output that is
  // UTF-8 itself (zentview's renderings and pages) is read from `bytes`.
  std::string out;
  std::string bytes;  // standard output byte for byte
  std::string err;    // standard error
};

struct RunOptions {
  std::vector<std::string> arguments;
  // Run as the unprivileged user 65534 (nobody), so that read-only files are read-only; the
  // program runs from a copy that user can reach wherever the build tree is.
  bool asNobody = false;
  std::string input;  // standard input
  // Standard output into this file (such as /dev/full) instead of being collected; POSIX only.
  std::string outputFile;
  // Standard output closed, as `>&-` leaves it; on Windows a handle that takes no write.
  bool outputClosed = false;
  std::vector<std::string> environment;  // "NAME=value" entries added to the environment
};

// A program started in the background; Wait collects what it wrote.
class StartedProgram {
 public:
  StartedProgram(const std::string& program, const RunOptions& options);
  ~StartedProgram();  // kills it if it still runs
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  ProgramResult Wait();

 private:
  struct Process;  // what the system knows the running program and its streams by
  std::unique_ptr<Process> process_;
};

ProgramResult RunProgram(const std::string& program, const RunOptions& options = {});
inline ProgramResult RunProgram(const std::string& program, std::vector<std::string> arguments) {
  RunOptions options;
  options.arguments = std::move(arguments);
  return RunProgram(program, options);
}

// True when this process may run programs as another user (it runs as root).
bool CanRunAsNobody();

// Sets or removes a variable of this process's environment (which the programs it starts
// inherit).
void SetEnvironment(const std::string& name, const std::string& value);
void UnsetEnvironment(const std::string& name);

// True where RunProgram can run the host's own tools (python3, the shell): not in a Windows
// build, whose tests run under wine.
bool CanRunHostTools();

}  // namespace zentary::testing
