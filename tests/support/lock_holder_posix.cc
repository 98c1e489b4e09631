#include "support/lock_holder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include "platform/file_lock.h"

namespace zentary::testing {

LockHolder::LockHolder(const std::string& path) {
  int ready[2];
  if (::pipe(ready) != 0) throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::close(ready[0]);
    LockState state = LockState::kTaken;
    std::unique_ptr<FileLock> lock;
    char held = HostFileLocks().TryLock(path, &state, &lock) == 0 && state == LockState::kHeld;
    if (::write(ready[1], &held, 1) != 1 || !held) _exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = 0;
  const bool told = ::read(ready[0], &held, 1) == 1;
  ::close(ready[0]);
  if (!told || !held) {
    Kill();
    throw std::runtime_error("the holder could not take the lock on " + path);
  }
}

LockHolder::~LockHolder() { Kill(); }

void LockHolder::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace zentary::testing
