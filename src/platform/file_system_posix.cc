// The FileSystem of a POSIX host.

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/file_system.h"
#include "platform/temporary_name.h"

namespace zentary {
namespace {

// Carries out the FileSystem operations by direct POSIX calls, handing back 0 or the errno that
// the failing call left. Resolve turns a DOS-style name into a host path, which is what the other
// operations take. OpenForReading and CreateTemporary hand out objects that each own one
// descriptor. To replace a file durably, a caller writes, syncs and closes the temporary, then
// calls Rename, then FlushDirectory. The file system object has no fields, so threads share no
// state through it.
class HostReadableFile : public ReadableFile {
 public:
  explicit HostReadableFile(int fd) : fd_(fd) {}
  ~HostReadableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  int Read(void* buffer, std::size_t n, std::size_t* got) override {
    for (;;) {
      ssize_t r = ::read(fd_, buffer, n);
      if (r >= 0) {
        *got = static_cast<std::size_t>(r);
        return 0;
      }
      // A signal that arrives before any byte was read is no failure, so the read is repeated. On
      // a real error `*got` is left unset.
      if (errno != EINTR) return errno;
    }
  }
  int ReadAt(void* buffer, std::size_t n, std::uint64_t position, std::size_t* got) override {
    for (;;) {
      // pread takes the offset with the call and leaves the descriptor's own position alone, so
      // parallel calls do not disturb each other or a Read in progress.
      ssize_t r = ::pread(fd_, buffer, n, static_cast<off_t>(position));
      if (r >= 0) {
        *got = static_cast<std::size_t>(r);
        return 0;
      }
      if (errno != EINTR) return errno;
    }
  }
  int Seek(std::uint64_t position) override {
    return ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0 ? errno : 0;
  }
  int Size(std::uint64_t* size) override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return errno;
    *size = static_cast<std::uint64_t>(st.st_size);
    return 0;
  }
  int Identity(FileIdentity* identity) override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return errno;
    // Inode numbers are unique only within one device, hence the pair. Both come from the open
    // descriptor, so a rename of the file does not change the answer.
    identity->device = static_cast<std::uint64_t>(st.st_dev);
    identity->file = static_cast<std::uint64_t>(st.st_ino);
    return 0;
  }
  int Close() override {
    int fd = fd_;
    // Forgotten before the close, so that the destructor does not close the number again, even
    // when close reports an error: by then the number may belong to another file.
    fd_ = -1;
    return ::close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_;
};

class HostWritableFile : public WritableFile {
 public:
  explicit HostWritableFile(int fd) : fd_(fd) {}
  ~HostWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  int Write(const void* data, std::size_t n) override {
    const char* p = static_cast<const char*>(data);
    // write may accept fewer bytes than asked. With n = 10 and 4 accepted, p moves on by 4 and the
    // next call offers 6. An error midway leaves the earlier bytes in the file.
    while (n > 0) {
      ssize_t w = ::write(fd_, p, n);
      if (w < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    return 0;
  }
  int Sync() override { return ::fsync(fd_) != 0 ? errno : 0; }
  int Close() override {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_;
};

// Follows symbolic links, so a dangling link counts as missing, as does a path that stat may not
// reach.
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened as
// a directory path.
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The entry of `directory` whose name equals `name` without regard to letter case, or "".
std::string FindIgnoringCase(const std::string& directory, const std::string& name) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return "";
  std::string found;
  // The first match wins, and readdir promises no order: where both "Foo" and "FOO" exist, either
  // may answer for "foo".
  while (struct dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

class HostFileSystemImpl : public FileSystem {
 public:
  // Every operation is a call to the OS, which keeps no state here.
  bool ReadsConcurrently() const override { return true; }
  std::string Resolve(std::string_view dosName) override {
    std::string path(dosName);
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    // A name that exists exactly as written wins over its case variants and costs no directory
    // scan.
    if (path.empty() || Exists(path)) return path;
    // Walk the components, matching each missing one case-insensitively.
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The `<=` keeps an empty last part: "a/" splits into "a" and "", so the trailing slash
    // survives the joining. Likewise "/a" splits into "" and "a", which marks an absolute path.
    while (start <= path.size()) {
      std::size_t slash = path.find('/', start);
      if (slash == std::string::npos) slash = path.size();
      parts.push_back(path.substr(start, slash - start));
      start = slash + 1;
    }
    std::string resolved;
    bool matching = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::string& part = parts[i];
      std::string candidate = i == 0 ? part : resolved + "/" + part;
      if (matching && !part.empty() && part != "." && part != ".." && !Exists(candidate)) {
        // An empty `resolved` after the first part means the path began with a slash, so the
        // search is in the root.
        std::string directory = i == 0 ? "." : (resolved.empty() ? "/" : resolved);
        std::string match = FindIgnoringCase(directory, part);
        if (match.empty()) {
          // Below a missing component nothing can be matched, so the rest stays as written. With
          // only "data" on disk, "DATA\New\X.TXT" becomes "data/New/X.TXT", a usable name for a
          // new file.
          matching = false;
        } else {
          candidate = i == 0 ? match : resolved + "/" + match;
        }
      }
      resolved = candidate;
    }
    return resolved;
  }

  FileKind Kind(const std::string& hostPath) override {
    struct stat st;
    // Every failure of stat reads as missing, not just ENOENT.
    if (::stat(hostPath.c_str(), &st) != 0) return FileKind::kMissing;
    if (S_ISREG(st.st_mode)) return FileKind::kRegular;
    if (S_ISDIR(st.st_mode)) return FileKind::kDirectory;
    return FileKind::kOther;
  }

  FileKind KindOfEntry(const std::string& hostPath) override {
    struct stat st;
    if (::lstat(hostPath.c_str(), &st) != 0) return FileKind::kMissing;
    if (S_ISREG(st.st_mode)) return FileKind::kRegular;
    if (S_ISDIR(st.st_mode)) return FileKind::kDirectory;
    return FileKind::kOther;
  }

  int ModifiedTime(const std::string& hostPath, std::int64_t* nanoseconds) override {
    struct stat st;
    if (::stat(hostPath.c_str(), &st) != 0) return errno;
    constexpr std::int64_t kBillion = 1000000000;
    // 9223372036 whole seconds fit in 64 bits of nanoseconds; one is taken off so that adding up
    // to 999999999 ns of tv_nsec cannot overflow.
    constexpr std::int64_t kReach = std::numeric_limits<std::int64_t>::max() / kBillion - 1;
    const std::int64_t seconds = st.st_mtim.tv_sec;
    if (seconds < -kReach || seconds > kReach) return EOVERFLOW;
    *nanoseconds = seconds * kBillion + st.st_mtim.tv_nsec;
    return 0;
  }

  int OpenForReading(const std::string& hostPath, std::unique_ptr<ReadableFile>* file) override {
    // Read access only and no lock, so the board may keep the file open meanwhile. Without
    // O_NONBLOCK the open of a FIFO would wait for a writer; the kind is then that of the file
    // opened, which another program cannot swap any more.
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    struct stat st;
    int err = ::fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0 && !S_ISREG(st.st_mode)) err = S_ISDIR(st.st_mode) ? EISDIR : kNotOrdinaryFile;
    // Reading an ordinary file never waits anyway; the flag goes so that nothing can tell.
    if (err == 0) {
      // F_SETFL replaces the whole set of status flags, so the present ones are read first and
      // only O_NONBLOCK is taken out.
      const int flags = ::fcntl(fd, F_GETFL);
      if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) err = errno;
    }
    if (err != 0) {
      ::close(fd);
      return err;
    }
    *file = std::make_unique<HostReadableFile>(fd);
    return 0;
  }

  int CheckReplaceable(const std::string& hostPath) override {
    struct stat st;
    if (::stat(hostPath.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return EACCES;
    // rename asks for write permission on the directory, not on the file it replaces, so a
    // write-protected target has to be caught here.
    return ::access(hostPath.c_str(), W_OK) != 0 ? errno : 0;
  }

  int CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                      std::unique_ptr<WritableFile>* file) override {
    std::string directory = DirectoryOf(hostTarget);
    // The temporary stands beside its target because rename cannot cross file systems. A bare "x"
    // gets no prefix, "./x" keeps "./", and "/x" gets "/" rather than "//".
    std::string prefix = (directory == "." && hostTarget.find('/') == std::string::npos)
                             ? std::string()
                             : directory + (directory == "/" ? "" : "/");
    struct stat st;
    mode_t mode = 0666;  // the umask applies
    bool keepMode = ::stat(hostTarget.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (keepMode) mode = st.st_mode & 07777;
    // O_EXCL makes open fail on a name already taken, so no existing file is overwritten; only
    // that failure draws a new number, at most 100 times.
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string candidate =
          prefix + TemporaryFileName(BaseNameOf(hostTarget), UnpredictableNumber());
      int fd =
          ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        return errno;
      }
      // The umask has filtered the mode given to open; the target's own is put back. A file
      // system that keeps no permissions of its own files (FAT, a share mounted with fixed
      // ones) refuses the change, and the new file then has those of its neighbours, as any
      // file written there does; any other failure is the failed create.
      if (keepMode && ::fchmod(fd, mode) != 0 && errno != EPERM && errno != ENOTSUP &&
          errno != EOPNOTSUPP) {
        // Saved first, since close and unlink may overwrite errno.
        const int err = errno;
        ::close(fd);
        ::unlink(candidate.c_str());
        return err;
      }
      *tempPath = candidate;
      *file = std::make_unique<HostWritableFile>(fd);
      return 0;
    }
    return EEXIST;
  }

  int Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
  }

  int FlushDirectory(const std::string& hostDirectory) override {
    // A renamed entry is data of the directory, which syncing the file itself need not write out;
    // hence the fsync on the directory's own descriptor.
    const int fd = ::open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int result;
    do {
      result = ::fsync(fd) != 0 ? errno : 0;
    } while (result == EINTR);
    ::close(fd);
    return result;
  }

  int Remove(const std::string& hostPath) override {
    return ::unlink(hostPath.c_str()) != 0 ? errno : 0;
  }

  int ListDirectory(const std::string& hostDirectory, std::vector<std::string>* names) override {
    names->clear();
    DIR* dir = ::opendir(hostDirectory.c_str());
    if (dir == nullptr) return errno;
    while (struct dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names->push_back(name);
    }
    ::closedir(dir);
    return 0;
  }
  int NewDirectory(const std::string& hostPath) override {
    return ::mkdir(hostPath.c_str(), 0777) == 0 ? 0 : errno;
  }
  int FullPath(const std::string& hostPath, std::string* full) override {
    char* resolved = ::realpath(hostPath.c_str(), nullptr);
    if (resolved == nullptr) return errno;
    *full = resolved;
    std::free(resolved);
    return 0;
  }
};

}  // namespace

// The object is built on the first call, which C++ makes safe between threads, and each call
// returns the same one; the caller does not own it.
FileSystem& HostFileSystem() {
  static HostFileSystemImpl fileSystem;
  return fileSystem;
}

char HostPathSeparator() { return '/'; }

}  // namespace zentary
