#include "platform/input_file.h"

#include <algorithm>

#include "platform/run_error.h"

namespace zentary {

namespace {
// Host paths separate directories with '/' (and on Windows also with '\').
bool DirectoryExists(FileSystem& files, const std::string& hostPath) {
  std::size_t slash = hostPath.find_last_of("/\\");
  if (slash == std::string::npos) return true;
  return files.Kind(slash == 0 ? "/" : hostPath.substr(0, slash)) == FileKind::kDirectory;
}
}  // namespace

InputFile::InputFile(FileSystem& files, const std::string& dosName)
    : files_(files), name_(dosName), hostPath_(files.Resolve(dosName)) {
  if (int err = files_.OpenForReading(hostPath_, &file_)) Fail(err, FileOperation::kOpenForReading);
}

InputFile::~InputFile() = default;

namespace {
// How many of `n` bytes at `position` lie before `end`.
std::size_t BytesBefore(std::uint64_t end, std::uint64_t position, std::size_t n) {
  if (position >= end) return 0;
  return static_cast<std::size_t>(std::min<std::uint64_t>(n, end - position));
}
}  // namespace

std::size_t InputFile::Read(void* buffer, std::size_t n) {
  std::size_t got = 0;
  n = BytesBefore(end_, position_, n);
  if (n == 0) return 0;
  if (int err = file_->Read(buffer, n, &got)) Fail(err, FileOperation::kRead);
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
  position_ = position;
}

void InputFile::Close() {
  if (int err = file_->Close()) Fail(err, FileOperation::kClose);
}

void InputFile::Fail(int err, FileOperation operation) {
  int code = DosErrorFromErrno(err, operation, DirectoryExists(files_, hostPath_));
  if (operation == FileOperation::kClose) code = kDiskReadError;
  ThrowRunError(code, name_);
}

bool OrdinaryFileExists(FileSystem& files, const std::string& dosName) {
  return files.Kind(files.Resolve(dosName)) == FileKind::kRegular;
}

}  // namespace zentary
