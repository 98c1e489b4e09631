/*
 * Forks children that run a callback and brings a yes or no back to the parent: through a pipe
 * when the child has to live on, through the exit status when it does not. A HoldingProcess child
 * writes one byte and then sleeps until Kill, so whatever it took stays taken.
 */
#include "support/holding_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace zentary::testing {

namespace {

void BecomeNobody() {
  // The order matters: once setuid has given up root, the process may no longer change its groups.
  if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
}

}  // namespace

HoldingProcess::HoldingProcess(const std::function<bool()>& take, bool asNobody) {
  int ready[2];
  if (::pipe(ready) != 0) throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::close(ready[0]);
    if (asNobody) BecomeNobody();
    const char held = take() ? 1 : 0;
    if (::write(ready[1], &held, 1) != 1) _exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = 0;
  const bool told = ::read(ready[0], &held, 1) == 1;
  ::close(ready[0]);
  // The parent has closed its own write end, so a child that exits before writing shows up here as
  // end of file instead of a read that blocks for ever.
  if (!told) {
    Kill();
    throw std::runtime_error("the holding process ended before it told");
  }
  held_ = held != 0;
}

HoldingProcess::~HoldingProcess() { Kill(); }

void HoldingProcess::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  // Makes a second Kill, such as the destructor's after an explicit one, do nothing; the reaped
  // pid may already belong to another process.
  pid_ = -1;
}

bool InAnotherProcess(const std::function<bool()>& check, bool asNobody) {
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (asNobody) BecomeNobody();
    // _exit skips the exit handlers and the stdio buffers inherited from the parent, which would
    // otherwise run or be written twice.
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal counts as false, as does one that could not change its user.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool TakeRecordLock(const std::string& path, off_t start, off_t length, bool exclusive) {
  const int fd = ::open(path.c_str(), (exclusive ? O_RDWR : O_RDONLY) | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct flock range = {};
  range.l_type = exclusive ? F_WRLCK : F_RDLCK;
  range.l_whence = SEEK_SET;
  range.l_start = start;
  range.l_len = length;
  // The descriptor is left open on purpose: closing any descriptor of the file drops the process's
  // record locks on it.
  if (::fcntl(fd, F_SETLK, &range) == 0) return true;
  ::close(fd);
  return false;
}

}  // namespace zentary::testing
