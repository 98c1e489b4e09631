// File locks of a Windows host: LockFileEx on a lock file of its own. The lock belongs to the
// handle, and the system drops it when the handle is closed or its process ends. The range is
// the file's first byte, which the Linux programs' lock (a record lock over the whole file)
// covers wherever a Windows lock becomes a record lock of the same range: under wine, and on a
// Samba share with its posix locking. A range at the file's start is kept as it is by every
// such mapping, which may drop or cut the parts of a range beyond the largest offset the
// server's system can lock.

#include <windows.h>

#include "platform/file_lock.h"
#include "platform/win32_errors.h"
#include "text/cp437.h"

namespace zentary {
namespace {

class Win32FileLock : public FileLock {
 public:
  explicit Win32FileLock(HANDLE handle) : handle_(handle) {}
  ~Win32FileLock() override { ::CloseHandle(handle_); }  // closing the handle unlocks

 private:
  HANDLE handle_;
};

// Opens the lock file, creating it when missing; one that may not be written (another user's,
// or read-only) is opened for reading, which locks as well.
HANDLE OpenLockFile(const std::wstring& name) {
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
    handle = ::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  return handle;
}

class Win32FileLocks : public FileLocks {
 public:
  int TryLock(const std::string& hostPath, LockState* state,
              std::unique_ptr<FileLock>* lock) override {
    HANDLE handle = OpenLockFile(Cp437ToWide(hostPath));
    if (handle == INVALID_HANDLE_VALUE) return LastErrorAsErrno();
    // The first byte, beyond the end of the empty file: nobody reads the lock file, so the
    // range being locked against reads too does no harm.
    OVERLAPPED at{};
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      *state = LockState::kHeld;
      *lock = std::make_unique<Win32FileLock>(handle);
      return 0;
    }
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    *state = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? LockState::kTaken
                                                                        : LockState::kUnsupported;
    return 0;
  }
};

}  // namespace

FileLocks& HostFileLocks() {
  static Win32FileLocks locks;
  return locks;
}

}  // namespace zentary
