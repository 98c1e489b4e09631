/*
 * Starts a child with fork and exec, its standard streams on temporary files, then waits for it
 * and reads those files back. Files instead of pipes let the child write much output while nobody
 * reads, so Wait can collect it after the exit. A StartedProgram owns the descriptors and, until
 * Wait has reaped it, the child. Setup errors before the fork throw; later ones in the child show
 * as exit code 126 or 127.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace zentary::testing {

namespace {

namespace fs = std::filesystem;

// Copies of the programs that user 65534 can run. The build tree may lie in a directory that
// only its owner can enter (a clone inside a directory that mktemp -d made), where that user
// cannot reach the program: each program is copied once into a directory of its own under
// the temporary directory, open to everyone to read and run, which goes when the tests end.
class ProgramsForNobody {
 public:
  ~ProgramsForNobody() {
    std::error_code ignored;
    if (!directory_.empty()) fs::remove_all(directory_, ignored);
  }
  // Makes the directory at the first request and a copy at the first request for each program. The
  // returned reference stays valid as more programs are added, since a map does not move its
  // entries.
  const std::string& CopyOf(const std::string& program) {
    auto found = copies_.find(program);
    if (found != copies_.end()) return found->second;
    if (directory_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "zentary-programs-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
      directory_ = pattern;
      // mkdtemp makes the directory for its owner alone, so another user could not enter it
      // without this.
      fs::permissions(directory_, fs::perms(0755));
    }
    // The number in front keeps programs of the same file name from different directories apart.
    std::string copy = directory_ + "/" + std::to_string(copies_.size()) + "-" +
                       fs::path(program).filename().string();
    fs::copy_file(program, copy);
    fs::permissions(copy, fs::perms(0755));
    return copies_.emplace(program, copy).first->second;
  }

 private:
  std::string directory_;
  std::map<std::string, std::string> copies_;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // End of file and a read error both end the loop, with the text read so far.
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}
}  // namespace

bool CanRunAsNobody() { return ::geteuid() == 0; }

bool CanRunHostTools() { return true; }

void SetEnvironment(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), 1);
}

void UnsetEnvironment(const std::string& name) { ::unsetenv(name.c_str()); }

struct StartedProgram::Process {
  int pid = -1;
  int outFd = -1;
  int errFd = -1;
  int inFd = -1;
};

StartedProgram::StartedProgram(const std::string& program, const RunOptions& options)
    : process_(std::make_unique<Process>()) {
  Process& p = *process_;
  // Shared by all starts of this process, so that copies are reused; its destructor removes them
  // at normal exit.
  static ProgramsForNobody forNobody;
  const std::string& path = options.asNobody ? forNobody.CopyOf(program) : program;
  // The names are unlinked as soon as the files are open: the files last until their descriptors
  // close, and nothing is left behind. User 65534 needs no rights to them, as the child inherits
  // them open.
  char outName[] = "/tmp/zentary-out-XXXXXX";
  char errName[] = "/tmp/zentary-err-XXXXXX";
  char inName[] = "/tmp/zentary-in-XXXXXX";
  p.outFd = ::mkstemp(outName);
  p.errFd = ::mkstemp(errName);
  p.inFd = ::mkstemp(inName);
  if (p.outFd < 0 || p.errFd < 0 || p.inFd < 0) throw std::runtime_error("mkstemp failed");
  if (::write(p.inFd, options.input.data(), options.input.size()) < 0) {
    throw std::runtime_error("cannot write input");
  }
  ::lseek(p.inFd, 0, SEEK_SET);
  ::unlink(outName);
  ::unlink(errName);
  ::unlink(inName);

  p.pid = ::fork();
  if (p.pid < 0) throw std::runtime_error("fork failed");
  if (p.pid == 0) {
    ::dup2(p.inFd, 0);
    ::dup2(p.outFd, 1);
    ::dup2(p.errFd, 2);
    // Opened before the change of user, so with the rights of the test's own user.
    if (!options.outputFile.empty()) {
      const int out = ::open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // _exit skips the destructors of static objects; a plain exit would let the child remove the
      // directory of copies that the parent still uses.
      if (out < 0) _exit(126);
      ::dup2(out, 1);
      ::close(out);
    }
    // The test's descriptors above 2 are no concern of the program.
    for (int fd : {p.inFd, p.outFd, p.errFd}) ::close(fd);
    if (options.outputClosed) ::close(1);
    // putenv keeps the pointer itself; the child's copy of `options` lasts until exec.
    for (const std::string& entry : options.environment) ::putenv(const_cast<char*>(entry.c_str()));
    if (options.asNobody) {
      // The groups go first, because after setuid the process no longer has the right to change
      // them.
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(127);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));  // its name as the tests know it
    for (const std::string& argument : options.arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    _exit(127);
  }
}

StartedProgram::~StartedProgram() {
  const Process& p = *process_;
  // Still positive when Wait was not called. The waitpid after the kill reaps the child, so that
  // no zombie remains.
  if (p.pid > 0) {
    ::kill(p.pid, SIGKILL);
    ::waitpid(p.pid, nullptr, 0);
  }
  for (int fd : {p.outFd, p.errFd, p.inFd}) {
    if (fd >= 0) ::close(fd);
  }
}

ProgramResult StartedProgram::Wait() {
  Process& p = *process_;
  ProgramResult result;
  // A second Wait gives an empty result with exit code -1.
  if (p.pid <= 0) return result;
  int status = 0;
  ::waitpid(p.pid, &status, 0);
  // Keeps the destructor from signalling a number that the system may have given to another
  // process.
  p.pid = -1;
  // An exit with 3 gives 3; an end by SIGKILL (9) gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ::lseek(p.outFd, 0, SEEK_SET);
  ::lseek(p.errFd, 0, SEEK_SET);
  // The child shares the file offset with this process, so its writes left it at the end; hence
  // the rewinding first.
  result.out = ReadAll(p.outFd);
  result.bytes = result.out;
  result.err = ReadAll(p.errFd);
  return result;
}

ProgramResult RunProgram(const std::string& program, const RunOptions& options) {
  return StartedProgram(program, options).Wait();
}

}  // namespace zentary::testing
