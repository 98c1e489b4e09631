#include <fcntl.h>
#include <linux/lp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/printer.h"
#include "platform/run_error.h"
#include "text/cp437.h"

extern char** environ;

namespace zentary {

namespace {

constexpr const char* kPortDevice = "/dev/lp0";

[[noreturn]] void ThrowDeviceWriteFault(const std::string& device) {
  throw RunError(kDeviceWriteFault, "Runtime error " + std::to_string(kDeviceWriteFault) +
                                        ": device write fault: " + device);
}

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The full path of `lp`, else `lpr`, in the absolute directories of PATH; empty when neither
// is there. Relative entries are skipped, so that a command planted in the current directory
// (where the board's files may live) is never run.
std::string FindSpooler() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  for (const char* command : {"lp", "lpr"}) {
    std::string dirs = path;
    std::size_t start = 0;
    while (start <= dirs.size()) {
      std::size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      std::string dir = dirs.substr(start, end - start);
      start = end + 1;
      if (dir.empty() || dir[0] != '/') continue;
      std::string candidate = dir + "/" + command;
      if (IsExecutableFile(candidate)) return candidate;
    }
  }
  return {};
}

// Runs `command` without a shell, its standard output and error discarded (it must not
// write over the screen), feeds `job` on its standard input and waits for it. True when it
// took the whole job and ended with exit code 0.
bool RunSpooler(const std::string& command, const std::string& job) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string name = command.substr(command.rfind('/') + 1);
  char* argv[] = {name.data(), nullptr};
  pid_t pid = 0;
  int spawned = ::posix_spawn(&pid, command.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[0]);
  if (spawned != 0) {
    ::close(pipeEnds[1]);
    return false;
  }
  // A spooler that ends early must be a failed write, not a SIGPIPE that kills the program.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previous);
  bool fed = true;
  std::size_t done = 0;
  while (done < job.size()) {
    ssize_t n = ::write(pipeEnds[1], job.data() + done, job.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fed = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(pipeEnds[1]);
  ::sigaction(SIGPIPE, &previous, nullptr);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return fed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class HostPrinterDevice : public Printer {
 public:
  ~HostPrinterDevice() override {
    if (port_ >= 0) ::close(port_);
  }

  std::uint8_t Status() override {
    Choose();
    if (port_ >= 0) {
      int reg = 0;
      if (::ioctl(port_, LPGETSTATUS, &reg) != 0) return kPrinterIoError | kPrinterTimeOut;
      return StatusFromPortRegister(reg);
    }
    return FindSpooler().empty() ? kPrinterIoError : kPrinterNotBusy | kPrinterSelected;
  }

  void Pause() override {
    timespec pause{0, 100 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }

  void Write(std::string_view bytes) override {
    Choose();
    if (port_ < 0) {
      // The spooler takes UTF-8 text; the job goes out as a whole at its end.
      job_ += Cp437ToUtf8(bytes);
      return;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(port_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ThrowDeviceWriteFault(kPortDevice);
      done += static_cast<std::size_t>(n);
    }
  }

  void EndJob() override {
    if (port_ >= 0 || job_.empty()) return;
    std::string job = std::move(job_);
    job_.clear();
    std::string command = FindSpooler();
    if (command.empty()) ThrowDeviceWriteFault("lp");
    if (!RunSpooler(command, job)) ThrowDeviceWriteFault(command);
  }

 private:
  // The port is used when it opens and reports a status; the choice holds for the run.
  void Choose() {
    if (chosen_) return;
    chosen_ = true;
    int fd = ::open(kPortDevice, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    int reg = 0;
    if (::ioctl(fd, LPGETSTATUS, &reg) != 0) {
      ::close(fd);
      return;
    }
    // Writes wait for a busy printer; only the open must not. A printer error (off line, out
    // of paper) during a write fails the write instead of retrying for ever, as a device
    // write fault.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ::ioctl(fd, LPABORT, 1);
    port_ = fd;
  }

  bool chosen_ = false;
  int port_ = -1;
  std::string job_;
};

}  // namespace

Printer& HostPrinter() {
  static HostPrinterDevice printer;
  return printer;
}

}  // namespace zentary
