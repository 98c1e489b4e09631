// The Windows errors map onto the DOS error numbers as the POSIX ones do.

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "platform/win32_errors.h"

namespace zentary {
namespace {

// Each row runs both steps, Win32 code to errno and errno to DOS number, so a mistake in either
// one fails it. ERROR_CRC stands twice because the operation decides: kDiskReadError when reading,
// kDiskWriteError when writing. ERROR_PATH_NOT_FOUND comes with directoryExists false,
// ERROR_FILE_NOT_FOUND with true.
TEST(Win32ErrorsTest, TheSystemsErrorsAreTheDosErrorNumbers) {
  const struct {
    DWORD error;
    FileOperation operation;
    bool directoryExists;
    int dos;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, FileOperation::kOpenForReading, true, kFileNotFound},
      {ERROR_PATH_NOT_FOUND, FileOperation::kOpenForReading, false, kPathNotFound},
      {ERROR_PATH_NOT_FOUND, FileOperation::kCreate, false, kPathNotFound},
      {ERROR_ACCESS_DENIED, FileOperation::kCreate, true, kAccessDenied},
      {ERROR_SHARING_VIOLATION, FileOperation::kOpenForReading, true, kAccessDenied},
      {ERROR_LOCK_VIOLATION, FileOperation::kRead, true, kAccessDenied},
      {ERROR_DISK_FULL, FileOperation::kWrite, true, kDiskWriteError},
      {ERROR_HANDLE_DISK_FULL, FileOperation::kWrite, true, kDiskWriteError},
      {ERROR_CRC, FileOperation::kRead, true, kDiskReadError},
      {ERROR_CRC, FileOperation::kWrite, true, kDiskWriteError},
  };
  for (const auto& c : cases) {
    // EXPECT_EQ does not end the test, so one run reports all the rows that fail.
    EXPECT_EQ(DosErrorFromErrno(ErrnoFromWin32Error(c.error), c.operation, c.directoryExists),
              c.dos)
        << "error " << c.error;
  }
}

}  // namespace
}  // namespace zentary
