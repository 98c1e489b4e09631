#pragma once
// The run-time error report: a failed open, read, write or close ends the program with
// "Runtime error N: ..." and exit code N. It is thrown where the failure happens and caught
// at the top of each program, so tests and fuzz targets can see it.

#include <stdexcept>
#include <string>

namespace zentary {

// The DOS error numbers the programs report.
enum DosError : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kAccessDenied = 5,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kInvalidNumericFormat = 106,
};

// What was being done when the OS reported an error; it decides between read and write errors.
enum class FileOperation { kOpenForReading, kRead, kCreate, kWrite, kClose, kRename };

class RunError : public std::runtime_error {
 public:
  RunError(int code, const std::string& line) : std::runtime_error(line), code_(code) {}
  // The DOS error number, which is also the program's exit code.
  int code() const { return code_; }

 private:
  int code_;
};

// The short description of a DOS error number ("path not found", ...).
const char* DosErrorText(int code);

// Maps an OS error (errno) met during `operation` onto a DOS error number. `directoryExists`
// tells whether the directory of the file exists, which separates "file not found" from
// "path not found".
int DosErrorFromErrno(int err, FileOperation operation, bool directoryExists);

// The run-time error line for `code` on `fileName` with `reason` ("Runtime error 101: disk
// write error: standard output"); without the file name when it is empty.
std::string RunErrorLine(int code, const std::string& reason, const std::string& fileName);

// Throws the run-time error report for `code` on the file known to the user as `fileName`.
[[noreturn]] void ThrowRunError(int code, const std::string& fileName);
// The same with a reason of its own in place of the code's description.
[[noreturn]] void ThrowRunError(int code, const std::string& reason, const std::string& fileName);

}  // namespace zentary
