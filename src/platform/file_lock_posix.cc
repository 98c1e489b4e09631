// File locks of a POSIX host: flock(2) on a lock file of its own. Unlike a POSIX record lock
// (fcntl), a flock lock belongs to the open file, so it is not lost when the process closes
// some other descriptor of the same file, and the OS drops it when the holder ends.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_lock.h"

namespace zentary {
namespace {

class PosixFileLock : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  ~PosixFileLock() override { ::close(fd_); }  // closing the only descriptor unlocks

 private:
  int fd_;
};

// Opens the lock file, creating it when missing. A lock file that another user created may
// be read-only to us; a read-only descriptor locks as well.
int OpenLockFile(const std::string& hostPath, int* fd) {
  *fd = ::open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (*fd >= 0) return 0;
  const int err = errno;
  if (err == EACCES || err == EROFS) {
    *fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (*fd >= 0) return 0;
  }
  return err;
}

class PosixFileLocks : public FileLocks {
 public:
  int TryLock(const std::string& hostPath, LockState* state,
              std::unique_ptr<FileLock>* lock) override {
    int fd = -1;
    if (int err = OpenLockFile(hostPath, &fd)) return err;
    int result;
    do {
      result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
      *state = LockState::kHeld;
      *lock = std::make_unique<PosixFileLock>(fd);
      return 0;
    }
    const int err = errno;
    ::close(fd);
    *state = err == EWOULDBLOCK ? LockState::kTaken : LockState::kUnsupported;
    return 0;
  }
};

}  // namespace

FileLocks& HostFileLocks() {
  static PosixFileLocks locks;
  return locks;
}

}  // namespace zentary
