// Holder files of a POSIX host. The file is created with O_EXCL, which a network file system
// sends to its server (NFS since version 3, SMB as a create that fails when the name exists).
// It is read with O_DIRECT where the file system has it, so that a CIFS or NFS client asks
// the server instead of its cache, and through a descriptor that the client may not keep
// after the read (see OpenPastKeptHandles). On Linux a process is named by its number, its
// start in clock ticks after boot (from /proc, so that a number used again by a new process
// is not taken for the holder), the boot's id and its pid namespace.

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/holder_file.h"
#include "platform/temporary_name.h"

namespace zentary {
namespace {

constexpr std::size_t kMostRead = 4096;  // also the alignment O_DIRECT asks for

int WriteAllAt(int fd, const std::string& content, bool flush) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n =
        ::pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return !flush || ::fsync(fd) == 0 ? 0 : errno;
}

// An open for reading that asks the file server where the file system lets it.
int OpenUnbuffered(const std::string& hostPath) {
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
#ifdef O_DIRECT
  const int fd = ::open(hostPath.c_str(), kFlags | O_DIRECT);
  if (fd >= 0 || errno != EINVAL) return fd;
#endif
  return ::open(hostPath.c_str(), kFlags);
}

// A lock query on `fd`: it takes no lock and never waits, and the answer does not matter. A
// Linux CIFS client closes the handles of a file on which a lock call was made at their
// close(); other handles that hold a lease it keeps open after the close for a moment
// (closetimeo, 1 s) and gives to the next open of the same name with the same flags.
void MakeCloseReachServer(int fd) {
  struct flock query = {};
  query.l_type = F_RDLCK;
  query.l_whence = SEEK_SET;
  query.l_len = 1;
  ::fcntl(fd, F_GETLK, &query);
}

// Called when the server has no file `hostPath`: a CIFS client that found the file moments
// ago keeps the name for its attribute time (actimeo, 1 s) and answers an exclusive create
// "exists" itself, so that a waiter polling against a server whose programs hold the board
// again and again would never be asked about. A stat that has to ask the server makes the
// client drop what it knew of the name, and the next create goes to the server.
void ForgetCachedName(const std::string& hostPath) {
#ifdef AT_STATX_FORCE_SYNC
  struct statx st;
  ::statx(AT_FDCWD, hostPath.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_TYPE, &st);
#else
  (void)hostPath;
#endif
}

// Opens `hostPath` to read it as the server has it now. A waiter that read it moments ago
// would get its kept handle back, and reading every few milliseconds it would keep that
// handle and its lease for good; a server does not break a lease when a program of its own
// removes or replaces the file, so the client would go on answering from the handle: the
// file "exists" (an exclusive create fails at the client) and reads the removed file's
// bytes. So the first open, which may be such a kept handle (this program's or another's),
// is closed for good, and the file is opened afresh.
int OpenPastKeptHandles(const std::string& hostPath) {
  int fd = OpenUnbuffered(hostPath);
  if (fd >= 0) {
    MakeCloseReachServer(fd);
    ::close(fd);
    fd = OpenUnbuffered(hostPath);
  }
  if (fd >= 0) {
    MakeCloseReachServer(fd);
  } else if (errno == ENOENT) {
    ForgetCachedName(hostPath);
    errno = ENOENT;
  }
  return fd;
}

// Creates `path` where no file of the name exists, with `content` written and flushed:
// the descriptor, or -1 with errno (and no file left).
int CreateWritten(const std::string& path, const std::string& content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return -1;
  if (int err = WriteAllAt(fd, content, true)) {
    ::close(fd);
    ::unlink(path.c_str());
    errno = err;
    return -1;
  }
  return fd;
}

class PosixHolderFileHandle : public HolderFileHandle {
 public:
  explicit PosixHolderFileHandle(int fd) : fd_(fd) {}
  ~PosixHolderFileHandle() override { ::close(fd_); }
  int Rewrite(const std::string& content) override { return WriteAllAt(fd_, content, true); }

 private:
  int fd_;
};

// The first line of a small file of /proc, or "".
std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// Field 22 of /proc/<pid>/stat, the start in clock ticks after boot, or "" when there is no
// such process. The fields are counted after the command's closing parenthesis, since the
// command may hold blanks and parentheses.
std::string StartTicks(std::int64_t pid) {
  const std::string line = FirstLine(("/proc/" + std::to_string(pid) + "/stat").c_str());
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return "";
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int n = 3; n <= 22 && fields >> field; ++n) {
    if (n == 22) return field;
  }
  return "";
}

std::string BootId() { return FirstLine("/proc/sys/kernel/random/boot_id"); }

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

class PosixHolderFiles : public HolderFiles {
 public:
  // The file is written whole and flushed under a name of its own first, and then given its
  // name by link(2), which only a free name takes: so the name never stands for a file that is
  // empty or cut short, whatever stops the program (a kill, a power cut) and wherever, and
  // the next program judges what it names at once. Where the file system has no links, the
  // file is created under its name and written there.
  int Create(const std::string& hostPath, const std::string& content,
             std::unique_ptr<HolderFileHandle>* handle) override {
    const std::size_t slash = hostPath.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // A temporary name of the file the name is a temporary of, if it is one (a claim), so that
    // the next holder removes one that a killed program left.
    const std::string name = hostPath.substr(start);
    const std::string whole =
        hostPath.substr(0, start) +
        TemporaryFileName(TargetOfTemporaryName(name).value_or(name), UnpredictableNumber());
    int fd = CreateWritten(whole, content);
    if (fd >= 0 && ::link(whole.c_str(), hostPath.c_str()) == 0) {
      // The file is held open under its own name: a Samba server keeps the removal of a name
      // pending while a handle opened by that name is open, and meanwhile refuses every open
      // of the file by any name (a CIFS client's reads of the holder file, its holder's too,
      // fail with EINVAL).
      ::close(fd);
      ::unlink(whole.c_str());
      fd = ::open(hostPath.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
      if (fd < 0) {
        const int err = errno;
        ::unlink(hostPath.c_str());  // the file of a moment ago, this program's
        return err;
      }
      *handle = std::make_unique<PosixHolderFileHandle>(fd);
      return 0;
    }
    // Without the file of its own (a folder that takes no new file still tells whether the
    // name is taken), or without links, the file is created under its name.
    const int err = fd < 0 ? ENOTSUP : errno;
    if (fd >= 0) {
      ::close(fd);
      ::unlink(whole.c_str());
    }
    // A new holder removes the temporaries it finds, this one too: the name was taken then.
    if (err == ENOENT) return EEXIST;
    if (err != EPERM && err != ENOTSUP && err != EOPNOTSUPP && err != ENOSYS && err != EMLINK) {
      return err;  // EEXIST: the name is taken
    }
    fd = CreateWritten(hostPath, content);
    if (fd < 0) return errno;
    *handle = std::make_unique<PosixHolderFileHandle>(fd);
    return 0;
  }

  int Read(const std::string& hostPath, std::string* content, std::int64_t* modified) override {
    const int fd = OpenPastKeptHandles(hostPath);
    if (fd < 0) return errno;
    struct stat st;
    int err = ::fstat(fd, &st) != 0 ? errno : (S_ISREG(st.st_mode) ? 0 : EINVAL);
    void* buffer = nullptr;
    if (err == 0 && ::posix_memalign(&buffer, kMostRead, kMostRead) != 0) err = ENOMEM;
    ssize_t n = 0;
    if (err == 0) {
      do {
        n = ::read(fd, buffer, kMostRead);
      } while (n < 0 && errno == EINTR);
      // A file system that takes O_DIRECT at the open but not for this read.
      if (n < 0 && errno == EINVAL) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_DIRECT);
        n = ::pread(fd, buffer, kMostRead, 0);
      }
      if (n < 0) err = errno;
    }
    if (err == 0) {
      content->assign(static_cast<const char*>(buffer), static_cast<std::size_t>(n));
      *modified = st.st_mtime;
    }
    std::free(buffer);
    ::close(fd);
    return err;
  }

  int Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int RenameNoReplace(const std::string& from, const std::string& to) override {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
      return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
    // A second name that only a free name takes, then the first one removed.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
  }

  int Remove(const std::string& hostPath) override {
    return ::unlink(hostPath.c_str()) == 0 ? 0 : errno;
  }

  ProcessIdentity ThisProcess() override {
    ProcessIdentity self;
    self.host = HostName();
    self.pid = ::getpid();
    const std::string ticks = StartTicks(self.pid);
    struct stat ns;
    if (!ticks.empty() && ::stat("/proc/self/ns/pid", &ns) == 0) {
      self.system = "linux pidns:" + std::to_string(ns.st_ino);
      self.started = BootId() + ":" + ticks;
    } else {
      self.system = "posix";
    }
    return self;
  }

  ProcessState StateOf(const ProcessIdentity& identity) override {
    if (identity.system == "posix") {
      // No start time to tell a new process of the same number from the holder: a number
      // in use is taken for the holder.
      if (::kill(static_cast<pid_t>(identity.pid), 0) == 0 || errno == EPERM) {
        return ProcessState::kRuns;
      }
      return errno == ESRCH ? ProcessState::kEnded : ProcessState::kUnknown;
    }
    const std::size_t colon = identity.started.rfind(':');
    if (colon == std::string::npos) return ProcessState::kUnknown;
    // A holder of an earlier boot of this machine ended with it.
    if (identity.started.compare(0, colon, BootId()) != 0) return ProcessState::kEnded;
    return StartTicks(identity.pid) == identity.started.substr(colon + 1) ? ProcessState::kRuns
                                                                          : ProcessState::kEnded;
  }
};

// The armed holder file, in storage that a signal handler may read.
struct Armed {
  volatile sig_atomic_t armed = 0;
  char path[PATH_MAX] = {};
  char aside[PATH_MAX] = {};
  char claim[PATH_MAX] = {};
  char prefix[1024] = {};
  std::size_t prefixLength = 0;
};
Armed g_armed;

bool CopyInto(char* to, std::size_t size, const std::string& from) {
  if (from.size() >= size) return false;
  std::memcpy(to, from.c_str(), from.size() + 1);
  return true;
}

}  // namespace

HolderFiles& HostHolderFiles() {
  static PosixHolderFiles files;
  return files;
}

void ArmRemovalOnSignal(const std::string& hostPath, const std::string& prefix,
                        const std::string& claimPath) {
  g_armed.armed = 0;
  const std::size_t slash = hostPath.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : hostPath.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  if (!CopyInto(g_armed.path, sizeof g_armed.path, hostPath) ||
      !CopyInto(g_armed.aside, sizeof g_armed.aside,
                dir + TemporaryFileName(name, UnpredictableNumber())) ||
      !CopyInto(g_armed.prefix, sizeof g_armed.prefix, prefix) ||
      !CopyInto(g_armed.claim, sizeof g_armed.claim, claimPath)) {
    return;
  }
  g_armed.prefixLength = prefix.size();
  g_armed.armed = 1;
}

void DisarmRemovalOnSignal() { g_armed.armed = 0; }

// Only calls that a signal handler may make: with the claim taken, the file under the name is
// removed when it is still this holder's (moved aside first, as every removal does).
void RemoveArmedHolderFile() {
  if (!g_armed.armed) return;
  g_armed.armed = 0;
  const int claim =
      ::open(g_armed.claim, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (claim < 0) return;  // another program is removing it
  ::close(claim);
  char head[sizeof g_armed.prefix];
  std::size_t got = 0;
  const int fd = ::open(g_armed.path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd >= 0) {
    ssize_t n;
    while (got < g_armed.prefixLength &&
           (n = ::read(fd, head + got, g_armed.prefixLength - got)) > 0) {
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }
  const bool mine = got == g_armed.prefixLength && std::memcmp(head, g_armed.prefix, got) == 0;
  if (mine && ::rename(g_armed.path, g_armed.aside) == 0) ::unlink(g_armed.aside);
  ::unlink(g_armed.claim);
}

}  // namespace zentary
