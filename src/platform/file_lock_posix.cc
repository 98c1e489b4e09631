// File locks of a POSIX host, on a lock file of its own. On Linux an open-file-description
// record lock on the whole file (F_OFD_SETLK): like flock(2) it belongs to the open file, so it
// is not lost when the process closes some other descriptor of the same file (as a classic
// fcntl lock is), and unlike flock it conflicts with the record locks that other programs take
// on the file: wine's LockFileEx, Samba's posix locking of a Windows client's locks, the lock
// manager of NFS. Where the OS has no such locks, flock. The OS drops either when the holder
// ends.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_lock.h"
#include "platform/file_system.h"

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
// be read-only to us; `*writable` tells which it is. Neither open can wait (a FIFO without a
// writer, a terminal), and what was opened must be an ordinary file: a FIFO or a device under
// the name is refused with kNotOrdinaryFile. O_NONBLOCK leaves the locks as they are, since
// neither F_OFD_SETLK nor flock with LOCK_NB ever waits.
int OpenLockFile(const std::string& hostPath, int* fd, bool* writable) {
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  *writable = true;
  *fd = ::open(hostPath.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  if (*fd < 0) {
    const int err = errno;
    if (err != EACCES && err != EROFS) return err;
    *writable = false;
    *fd = ::open(hostPath.c_str(), O_RDONLY | kFlags);
    if (*fd < 0) return err;
  }
  struct stat st;
  const int err = ::fstat(*fd, &st) != 0 ? errno : (S_ISREG(st.st_mode) ? 0 : kNotOrdinaryFile);
  if (err != 0) {
    ::close(*fd);
    *fd = -1;
  }
  return err;
}

enum class Attempt { kHeld, kTaken, kUnsupported, kNoRecordLocks };

Attempt FlockOnce(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return Attempt::kHeld;
  return errno == EWOULDBLOCK ? Attempt::kTaken : Attempt::kUnsupported;
}

#ifdef F_OFD_SETLK
// A record lock of the open file over the whole file, however long it grows: a write lock
// where the descriptor may write, else a read lock, which still conflicts with every write
// lock (another writable holder, wine, Samba) but not with another read lock.
Attempt RecordLockOnce(int fd, bool writable) {
  struct flock range = {};
  range.l_type = writable ? F_WRLCK : F_RDLCK;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 0;  // to the end of the file, however long it grows
  int result;
  do {
    result = ::fcntl(fd, F_OFD_SETLK, &range);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return Attempt::kHeld;
  if (errno == EAGAIN || errno == EACCES) return Attempt::kTaken;
  if (errno == EINVAL) return Attempt::kNoRecordLocks;  // a kernel older than 3.15
  return Attempt::kUnsupported;
}
#endif

Attempt LockOnce(int fd, bool writable) {
#ifdef F_OFD_SETLK
  const Attempt record = RecordLockOnce(fd, writable);
  if (record != Attempt::kHeld || writable) {
    return record == Attempt::kNoRecordLocks ? FlockOnce(fd) : record;
  }
  // Two read locks do not exclude each other, so read-only holders (programs of users who
  // may not write another user's lock file) also take turns by flock among themselves. A
  // file system whose flock refuses a read-only file (NFS emulates it by a write lock) keeps
  // the read lock alone.
  const Attempt among = FlockOnce(fd);
  return among == Attempt::kUnsupported ? Attempt::kHeld : among;
#else
  (void)writable;
  return FlockOnce(fd);
#endif
}

class PosixFileLocks : public FileLocks {
 public:
  int TryLock(const std::string& hostPath, LockState* state,
              std::unique_ptr<FileLock>* lock) override {
    int fd = -1;
    bool writable = true;
    if (int err = OpenLockFile(hostPath, &fd, &writable)) return err;
    const Attempt attempt = LockOnce(fd, writable);
    if (attempt == Attempt::kHeld) {
      *state = LockState::kHeld;
      *lock = std::make_unique<PosixFileLock>(fd);
      return 0;
    }
    ::close(fd);
    *state = attempt == Attempt::kTaken ? LockState::kTaken : LockState::kUnsupported;
    return 0;
  }
};

}  // namespace

FileLocks& HostFileLocks() {
  static PosixFileLocks locks;
  return locks;
}

}  // namespace zentary
