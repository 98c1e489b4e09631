/*
 * Maps Windows error codes to errno values, with several codes sharing one value where callers
 * need no finer distinction.
 */
#include "platform/win32_errors.h"

#include <windows.h>

#include <cerrno>

namespace zentary {

int ErrnoFromWin32Error(unsigned long error) {
  switch (error) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY: return ENOENT;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    // A code without a case of its own counts as a general input/output error.
    default: return EIO;
  }
}

// Call it directly after the failed call, since another API call may replace the thread's last
// error.
int LastErrorAsErrno() { return ErrnoFromWin32Error(::GetLastError()); }

}  // namespace zentary
