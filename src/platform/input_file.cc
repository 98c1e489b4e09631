/*
 * Turns a DOS name into a host path once, opens it, and hands out bytes up to a limit that callers
 * may lower. Read works from position_, which Seek moves and ReadAt leaves alone, and both cut the
 * request at end_ before the file system sees it. An errno that means failure goes to Fail, which
 * throws, so the code after such a call may assume success. OpenOrdinaryFile instead reports a
 * name with no ordinary file as a null result.
 */
#include "platform/input_file.h"

#include <algorithm>
#include <cerrno>

#include "platform/run_error.h"

namespace zentary {

namespace {
// Host paths separate directories with '/' (and on Windows also with '\').
bool DirectoryExists(FileSystem& files, const std::string& hostPath) {
  // A bare name has no directory to check and counts as having one. For "/a.txt" the slash is at
  // 0, where the substring would be empty, so "/" itself is asked about; "/data/a.txt" asks about
  // "/data".
  std::size_t slash = hostPath.find_last_of("/\\");
  if (slash == std::string::npos) return true;
  return files.Kind(slash == 0 ? "/" : hostPath.substr(0, slash)) == FileKind::kDirectory;
}
}  // namespace

InputFile::InputFile(FileSystem& files, const std::string& dosName)
    : files_(files), name_(dosName), hostPath_(files.Resolve(dosName)) {
  if (int err = files_.OpenForReading(hostPath_, &file_)) Fail(err, FileOperation::kOpenForReading);
}

// Opens nothing: `file` is already open, or null when the object is wanted only for its Fail.
InputFile::InputFile(FileSystem& files, const std::string& dosName, std::string hostPath,
                     std::unique_ptr<ReadableFile> file)
    : files_(files), name_(dosName), hostPath_(std::move(hostPath)), file_(std::move(file)) {}

InputFile::~InputFile() = default;

std::unique_ptr<InputFile> OpenOrdinaryFile(FileSystem& files, const std::string& dosName,
                                            FileKind* found) {
  std::string hostPath = files.Resolve(dosName);
  // A look first spares the open of what is plainly no file; the open decides, since what
  // stands at the name may change in between.
  FileKind kind = files.Kind(hostPath);
  std::unique_ptr<ReadableFile> file;
  if (kind == FileKind::kRegular) {
    const int err = files.OpenForReading(hostPath, &file);
    if (err == EISDIR) {
      kind = FileKind::kDirectory;
    } else if (err == kNotOrdinaryFile) {
      kind = FileKind::kOther;
    } else if (err == ENOENT || err == ENOTDIR || err == ELOOP) {
      kind = FileKind::kMissing;  // gone meanwhile
    } else if (err != 0) {
      // Built only to reach Fail, which throws; with a null file_ no reading method may be called
      // on it.
      InputFile failed(files, dosName, hostPath, nullptr);
      failed.Fail(err, FileOperation::kOpenForReading);
    }
  }
  if (found != nullptr) *found = kind;
  // Still kRegular here means the open succeeded, so `file` is set.
  if (kind != FileKind::kRegular) return nullptr;
  return std::unique_ptr<InputFile>(
      new InputFile(files, dosName, std::move(hostPath), std::move(file)));
}

std::optional<FileIdentity> InputFile::Identity() {
  FileIdentity identity;
  if (file_->Identity(&identity) != 0) return std::nullopt;
  return identity;
}

namespace {
// How many of `n` bytes at `position` lie before `end`.
std::size_t BytesBefore(std::uint64_t end, std::uint64_t position, std::size_t n) {
  // Tested before the subtraction, which is unsigned and would wrap. With end 100, position 90 and
  // n 64 the result is 10; at position 120 it is 0.
  if (position >= end) return 0;
  return static_cast<std::size_t>(std::min<std::uint64_t>(n, end - position));
}
}  // namespace

std::size_t InputFile::Read(void* buffer, std::size_t n) {
  std::size_t got = 0;
  n = BytesBefore(end_, position_, n);
  if (n == 0) return 0;
  if (int err = file_->Read(buffer, n, &got)) Fail(err, FileOperation::kRead);
  // Advances by what arrived, not by what was asked, so a short read continues at the right byte.
  position_ += got;
  return got;
}

std::size_t InputFile::ReadAt(void* buffer, std::size_t n, std::uint64_t position) {
  std::size_t got = 0;
  n = BytesBefore(end_, position, n);
  if (n == 0) return 0;
  if (int err = file_->ReadAt(buffer, n, position, &got)) Fail(err, FileOperation::kRead);
  return got;
}

void InputFile::ReadExact(void* buffer, std::size_t n) {
  char* p = static_cast<char*>(buffer);
  while (n > 0) {
    std::size_t got = Read(p, n);
    // Zero also comes when end_ is reached, so the limit set by EndReadingAt counts as a short
    // file here.
    if (got == 0) ThrowRunError(kDiskReadError, name_);
    p += got;
    n -= got;
  }
}

std::uint64_t InputFile::Size() {
  std::uint64_t size = 0;
  if (int err = file_->Size(&size)) Fail(err, FileOperation::kRead);
  return size;
}

void InputFile::Seek(std::uint64_t position) {
  if (int err = file_->Seek(position)) Fail(err, FileOperation::kRead);
  // Changed only after the file has moved, so the two positions stay together.
  position_ = position;
}

void InputFile::Close() {
  if (int err = file_->Close()) Fail(err, FileOperation::kClose);
}

void InputFile::Fail(int err, FileOperation operation) {
  int code = DosErrorFromErrno(err, operation, DirectoryExists(files_, hostPath_));
  // A failed close is reported as a disk read error whatever the errno maps to.
  if (operation == FileOperation::kClose) code = kDiskReadError;
  ThrowRunError(code, name_);
}

bool OrdinaryFileExists(FileSystem& files, const std::string& dosName) {
  return files.Kind(files.Resolve(dosName)) == FileKind::kRegular;
}

}  // namespace zentary
