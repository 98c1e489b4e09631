#pragma once
// The errors of the Windows API as the errno values that the file system reports, so that
// one mapping (DosErrorFromErrno) turns either system's errors into the DOS error numbers.

namespace zentary {

// The errno value for a GetLastError() code: ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND
// are ENOENT (whether the directory exists decides between errors 2 and 3), access denied and
// sharing or lock violations EACCES (error 5), a full disk ENOSPC (error 101).
int ErrnoFromWin32Error(unsigned long error);

// ErrnoFromWin32Error(GetLastError()).
int LastErrorAsErrno();

}  // namespace zentary
