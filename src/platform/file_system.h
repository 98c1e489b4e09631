#pragma once
// Every call the programs make to the OS for files goes through FileSystem, so that tests can
// put a fault-injecting file system in its place. Operations return 0 or an errno value.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zentary {

enum class FileKind { kMissing, kRegular, kDirectory, kOther };

// What OpenForReading says of a name where a FIFO, a device or a socket stands: not an
// ordinary file (a directory is EISDIR).
inline constexpr int kNotOrdinaryFile = ENODEV;

// What tells one file from every other while it is open, whatever its names: the device (on
// Windows the volume's serial number) and the file's number there (inode, file index).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};

class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // Reads up to `n` bytes; `*got` is 0 at the end of the file.
  virtual int Read(void* buffer, std::size_t n, std::size_t* got) = 0;
  // Reads up to `n` bytes at `position`, leaving the file position as it is; `*got` is 0 at
  // the end of the file. Where the file system ReadsConcurrently, several threads may call
  // this at once.
  virtual int ReadAt(void* buffer, std::size_t n, std::uint64_t position, std::size_t* got) = 0;
  virtual int Seek(std::uint64_t position) = 0;
  virtual int Size(std::uint64_t* size) = 0;
  // Which file this is; a file system that cannot tell says ENOSYS.
  virtual int Identity(FileIdentity* identity) {
    (void)identity;
    return ENOSYS;
  }
  virtual int Close() = 0;
};

class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Writes all `n` bytes or fails.
  virtual int Write(const void* data, std::size_t n) = 0;
  // Flushes the written bytes to the disk.
  virtual int Sync() = 0;
  virtual int Close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Turns a DOS-style name (backslashes, any letter case) into the host path of the file:
  // a name that does not exist as written is looked up case-insensitively in its directory.
  virtual std::string Resolve(std::string_view dosName) = 0;
  virtual FileKind Kind(const std::string& hostPath) = 0;
  // What the directory entry itself is, a symbolic link not followed: a link is kOther.
  virtual FileKind KindOfEntry(const std::string& hostPath) { return Kind(hostPath); }
  // The time the file's contents last changed, in nanoseconds since 1970 as the file system
  // keeps it; EOVERFLOW for a time that 64 bits of nanoseconds cannot hold (some 292 years
  // either side of 1970).
  virtual int ModifiedTime(const std::string& hostPath, std::int64_t* nanoseconds) = 0;
  // Opens an ordinary file for reading. The open cannot block, whatever stands at `hostPath`
  // (a FIFO without a writer, a device), and what it opened is what is checked: a directory is
  // refused with EISDIR, anything else that is not an ordinary file with kNotOrdinaryFile.
  virtual int OpenForReading(const std::string& hostPath, std::unique_ptr<ReadableFile>* file) = 0;
  // Tells whether an existing file at `hostPath` may be replaced (0 when it does not exist).
  virtual int CheckReplaceable(const std::string& hostPath) = 0;
  // Creates a new file under an unpredictable name in the directory of `hostTarget`, with the
  // permissions of the target where it exists.
  virtual int CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                              std::unique_ptr<WritableFile>* file) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // Flushes the directory `hostDirectory` ("." for the current one) to the disk, so that the
  // renames made in it so far survive a power cut.
  virtual int FlushDirectory(const std::string& hostDirectory) = 0;
  virtual int Remove(const std::string& hostPath) = 0;
  // The names of the entries of the directory `hostDirectory` ("." for the current one),
  // without "." and "..".
  virtual int ListDirectory(const std::string& hostDirectory, std::vector<std::string>* names) = 0;
  // Creates the directory `hostPath` (not its parents: ENOENT when its parent is missing), open
  // to its owner and as the user's file creation mask allows to the others. A file system that
  // cannot create directories says ENOSYS.
  virtual int NewDirectory(const std::string& hostPath) {
    (void)hostPath;
    return ENOSYS;
  }
  // The absolute path of the existing file or directory `hostPath`, its links followed, the
  // same for every name of it the host's rules allow (case on Windows). A file system that
  // cannot tell says ENOSYS.
  virtual int FullPath(const std::string& hostPath, std::string* full) {
    (void)hostPath;
    (void)full;
    return ENOSYS;
  }
  // True when ReadAt and Kind may be called from several threads at once, also while this
  // thread goes on with other operations (which then come in no fixed order with them).
  virtual bool ReadsConcurrently() const = 0;
};

// The file system of the machine the programs run on.
FileSystem& HostFileSystem();

// The directory separator of the host's own paths, as a name joined for a message shows it:
// '/' on POSIX, '\' on Windows.
char HostPathSeparator();

}  // namespace zentary
