/*
 * Turns a failed file operation into a DOS error number, a line of text and an exception. The
 * number that DosErrorFromErrno picks is the one ThrowRunError takes; it ends up both in the line
 * and in the RunError.
 */
#include "platform/run_error.h"

#include <cerrno>

namespace zentary {

// A number not listed, such as 160, gets the general text, so the result is never null.
const char* DosErrorText(int code) {
  switch (code) {
    case kFileNotFound: return "file not found";
    case kPathNotFound: return "path not found";
    case kAccessDenied: return "access denied";
    case kDiskReadError: return "disk read error";
    case kDiskWriteError: return "disk write error";
    case kInvalidNumericFormat: return "invalid numeric format";
    default: return "input/output error";
  }
}

int DosErrorFromErrno(int err, FileOperation operation, bool directoryExists) {
  // Decides only for an errno not listed below: EIO gives 101 on kClose but 100 on kRead. Closing
  // counts as writing because delayed write errors can surface there.
  const bool writing = operation == FileOperation::kCreate || operation == FileOperation::kWrite ||
                       operation == FileOperation::kRename || operation == FileOperation::kClose;
  switch (err) {
    case ENOENT:
      // A create that meets ENOENT gives 3 even when directoryExists is true.
      if (operation == FileOperation::kOpenForReading && directoryExists) return kFileNotFound;
      return kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENODEV:  // a FIFO or a device in the way, as a directory would be
    case ETXTBSY:
    case EBUSY:
    case EEXIST: return kAccessDenied;
    case ENOSPC:
#ifdef EDQUOT  // no disk quotas in the C library of Windows
    case EDQUOT:
#endif
    case EFBIG: return kDiskWriteError;
    default: return writing ? kDiskWriteError : kDiskReadError;
  }
}

std::string RunErrorLine(int code, const std::string& reason, const std::string& fileName) {
  std::string line = "Runtime error " + std::to_string(code) + ": " + reason;
  if (!fileName.empty()) line += ": " + fileName;
  return line;
}

void ThrowRunError(int code, const std::string& fileName) {
  // The explicit reason selects the three-argument overload, which does the throwing.
  ThrowRunError(code, DosErrorText(code), fileName);
}

void ThrowRunError(int code, const std::string& reason, const std::string& fileName) {
  throw RunError(code, RunErrorLine(code, reason, fileName));
}

}  // namespace zentary
