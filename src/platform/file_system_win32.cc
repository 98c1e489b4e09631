// The FileSystem of a Windows host: names through the wide API (code page 437 names turned
// into their Unicode characters), both '\' and '/' as separators, and the letter case of names
// ignored by the system itself. Errors are reported as the errno values of win32_errors.h.

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/file_identity_win32.h"
#include "platform/file_system.h"
#include "platform/temporary_name.h"
#include "platform/win32_errors.h"
#include "text/cp437.h"

namespace zentary {
namespace {

std::wstring Wide(const std::string& path) { return Cp437ToWide(path); }

// ReadFile and WriteFile take at most a DWORD at once.
constexpr std::size_t kMaxTransfer = 1u << 30;

// A file's handle, closed once: by Close, which tells of a failure, or else when it goes.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  HANDLE get() const { return handle_; }
  int Close() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) ? 0 : LastErrorAsErrno();
  }

 private:
  HANDLE handle_;
};

class Win32ReadableFile : public ReadableFile {
 public:
  explicit Win32ReadableFile(HANDLE handle) : handle_(handle) {}
  int Read(void* buffer, std::size_t n, std::size_t* got) override {
    DWORD read = 0;
    if (!::ReadFile(handle_.get(), buffer, static_cast<DWORD>(std::min(n, kMaxTransfer)), &read,
                    nullptr)) {
      return LastErrorAsErrno();
    }
    *got = read;
    return 0;
  }
  int ReadAt(void* buffer, std::size_t n, std::uint64_t position, std::size_t* got) override {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD read = 0;
    if (!::ReadFile(handle_.get(), buffer, static_cast<DWORD>(std::min(n, kMaxTransfer)), &read,
                    &at)) {
      if (::GetLastError() != ERROR_HANDLE_EOF) return LastErrorAsErrno();
      read = 0;
    }
    *got = read;
    return 0;
  }
  int Seek(std::uint64_t position) override {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(position);
    return ::SetFilePointerEx(handle_.get(), to, nullptr, FILE_BEGIN) ? 0 : LastErrorAsErrno();
  }
  int Size(std::uint64_t* size) override {
    LARGE_INTEGER length;
    if (!::GetFileSizeEx(handle_.get(), &length)) return LastErrorAsErrno();
    *size = static_cast<std::uint64_t>(length.QuadPart);
    return 0;
  }
  int Identity(FileIdentity* identity) override {
    BY_HANDLE_FILE_INFORMATION information;
    if (!::GetFileInformationByHandle(handle_.get(), &information)) return LastErrorAsErrno();
    return FileIdentityFromInformation(information, identity);
  }
  int Close() override { return handle_.Close(); }

 private:
  OwnedHandle handle_;
};

class Win32WritableFile : public WritableFile {
 public:
  explicit Win32WritableFile(HANDLE handle) : handle_(handle) {}
  int Write(const void* data, std::size_t n) override {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
      DWORD written = 0;
      if (!::WriteFile(handle_.get(), p, static_cast<DWORD>(std::min(n, kMaxTransfer)), &written,
                       nullptr)) {
        return LastErrorAsErrno();
      }
      if (written == 0) return ENOSPC;
      p += written;
      n -= written;
    }
    return 0;
  }
  int Sync() override { return ::FlushFileBuffers(handle_.get()) ? 0 : LastErrorAsErrno(); }
  int Close() override { return handle_.Close(); }

 private:
  OwnedHandle handle_;
};

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

class Win32FileSystem : public FileSystem {
 public:
  // Every operation is a call to the OS, which keeps no state here.
  bool ReadsConcurrently() const override { return true; }

  // The system finds a name in any letter case; the names that exist are spelled as stored,
  // so that a file replaced under another case keeps its name, as on DOS.
  std::string Resolve(std::string_view dosName) override {
    std::string path(dosName);
    if (path.find_first_of("*?") != std::string::npos) return path;
    std::string resolved;
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t end = path.find_first_of("\\/", start);
      if (end == std::string::npos) end = path.size();
      std::string part = path.substr(start, end - start);
      if (!part.empty() && part != "." && part != ".." && part.back() != ':') {
        WIN32_FIND_DATAW found;
        HANDLE search = ::FindFirstFileW(Wide(resolved + part).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
          resolved += path.substr(start);  // the rest does not exist either
          break;
        }
        ::FindClose(search);
        part = Cp437FromWide(found.cFileName);
      }
      resolved += part;
      if (end < path.size()) resolved += path[end];
      start = end + 1;
    }
    return resolved;
  }

  FileKind Kind(const std::string& hostPath) override {
    DWORD attributes = ::GetFileAttributesW(Wide(hostPath).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::kMissing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::kDirectory;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return FileKind::kOther;
    return FileKind::kRegular;
  }

  FileKind KindOfEntry(const std::string& hostPath) override {
    const DWORD attributes = ::GetFileAttributesW(Wide(hostPath).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      return FileKind::kOther;  // a symbolic link or a junction
    }
    return Kind(hostPath);
  }

  int ModifiedTime(const std::string& hostPath, std::int64_t* nanoseconds) override {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(Wide(hostPath).c_str(), GetFileExInfoStandard, &data)) {
      return LastErrorAsErrno();
    }
    // Ticks of 100 ns since 1601, checked against the reach of 64 bits of nanoseconds before
    // they are turned into them.
    constexpr std::uint64_t kTicksFrom1601To1970 = 116444736000000000;
    constexpr std::uint64_t kReach = INT64_MAX / 100;
    const std::uint64_t ticks = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                data.ftLastWriteTime.dwLowDateTime;
    if (ticks < kTicksFrom1601To1970 - kReach || ticks > kTicksFrom1601To1970 + kReach) {
      return EOVERFLOW;
    }
    *nanoseconds = (static_cast<std::int64_t>(ticks) - std::int64_t{kTicksFrom1601To1970}) * 100;
    return 0;
  }

  int OpenForReading(const std::string& hostPath, std::unique_ptr<ReadableFile>* file) override {
    // Read access only, sharing everything, so the board may keep the file open meanwhile.
    HANDLE handle = ::CreateFileW(Wide(hostPath).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      // A directory cannot be opened so (that takes FILE_FLAG_BACKUP_SEMANTICS): its open is
      // refused as access denied, which here is the directory that a name turned into since
      // it was looked at.
      const DWORD error = ::GetLastError();
      if (error == ERROR_ACCESS_DENIED) {
        const DWORD attributes = ::GetFileAttributesW(Wide(hostPath).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
          return EISDIR;
        }
      }
      return ErrnoFromWin32Error(error);
    }
    auto opened = std::make_unique<Win32ReadableFile>(handle);
    // The kind is that of the handle opened: a pipe or a device (NUL, CON, COM1) is no file to
    // read.
    if (::GetFileType(handle) != FILE_TYPE_DISK) return kNotOrdinaryFile;
    BY_HANDLE_FILE_INFORMATION information;
    if (!::GetFileInformationByHandle(handle, &information)) return LastErrorAsErrno();
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    *file = std::move(opened);
    return 0;
  }

  int CheckReplaceable(const std::string& hostPath) override {
    const std::wstring name = Wide(hostPath);
    DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      int err = LastErrorAsErrno();
      return err == ENOENT ? 0 : err;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) return EACCES;
    // A file that another program holds without sharing its writing is locked.
    HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastErrorAsErrno();
    ::CloseHandle(handle);
    return 0;
  }

  int CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                      std::unique_ptr<WritableFile>* file) override {
    std::size_t slash = LastSeparator(hostTarget);
    std::string prefix = slash == std::string::npos ? "" : hostTarget.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? hostTarget : hostTarget.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string candidate = prefix + TemporaryFileName(base, UnpredictableNumber());
      HANDLE handle = ::CreateFileW(Wide(candidate).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle == INVALID_HANDLE_VALUE) {
        DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
        return ErrnoFromWin32Error(error);
      }
      *tempPath = candidate;
      *file = std::make_unique<Win32WritableFile>(handle);
      return 0;
    }
    return EEXIST;
  }

  int Rename(const std::string& from, const std::string& to) override {
    return ::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : LastErrorAsErrno();
  }

  // Rename moves with MOVEFILE_WRITE_THROUGH, which returns only once the move is on the disk:
  // there is nothing left to flush.
  int FlushDirectory(const std::string& hostDirectory) override {
    (void)hostDirectory;
    return 0;
  }

  int Remove(const std::string& hostPath) override {
    return ::DeleteFileW(Wide(hostPath).c_str()) ? 0 : LastErrorAsErrno();
  }

  int ListDirectory(const std::string& hostDirectory, std::vector<std::string>* names) override {
    names->clear();
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(Wide(hostDirectory + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
      return ::GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : LastErrorAsErrno();
    }
    do {
      const std::string name = Cp437FromWide(found.cFileName);
      if (name != "." && name != "..") names->push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return 0;
  }
  int NewDirectory(const std::string& hostPath) override {
    return ::CreateDirectoryW(Wide(hostPath).c_str(), nullptr) ? 0 : LastErrorAsErrno();
  }
  int FullPath(const std::string& hostPath, std::string* full) override {
    // The name the system gives the opened file or directory: one for all its spellings.
    OwnedHandle handle(::CreateFileW(Wide(hostPath).c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (handle.get() == INVALID_HANDLE_VALUE) return LastErrorAsErrno();
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length = ::GetFinalPathNameByHandleW(handle.get(), name.data(),
                                                       static_cast<DWORD>(name.size()), 0);
      if (length == 0) return LastErrorAsErrno();
      if (length < name.size()) {
        name.resize(length);
        break;
      }
      name.resize(length + 1);
    }
    *full = Cp437FromWide(name);
    return 0;
  }
};

}  // namespace

FileSystem& HostFileSystem() {
  static Win32FileSystem fileSystem;
  return fileSystem;
}

char HostPathSeparator() { return '\\'; }

}  // namespace zentary
