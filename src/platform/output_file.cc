#include "platform/output_file.h"

#include <utility>

#include "platform/run_error.h"

namespace zentary {

namespace {

// The host path of `dosName`: its directory found in any case, its last part exactly as given.
std::string ExactHostPath(FileSystem& files, const std::string& dosName) {
  const std::size_t slash = dosName.find_last_of("/\\");
  if (slash == std::string::npos) return dosName;
  // For "/Out.txt" the directory is "/" itself; for "docs/Out.txt" it is "docs", and the separator
  // is added back below unless the resolved path ends in one.
  std::string directory = files.Resolve(dosName.substr(0, slash == 0 ? 1 : slash));
  if (directory.back() != '/' && directory.back() != '\\') directory += '/';
  return directory + dosName.substr(slash + 1);
}

}  // namespace

OutputFile::OutputFile(Services& services, const std::string& dosName, Durability durability,
                       TargetName targetName)
    : OutputFile(services, dosName,
                 targetName == TargetName::kExact ? ExactHostPath(services.files, dosName)
                                                  : services.files.Resolve(dosName),
                 durability) {}

OutputFile::OutputFile(Services& services, const std::string& dosName, const std::string& hostPath,
                       Durability durability)
    : files_(services.files),
      directoryFlushes_(services.directoryFlushes),
      name_(dosName),
      hostPath_(hostPath),
      durability_(durability) {
  if (int err = files_.CheckReplaceable(hostPath_)) Fail(err, FileOperation::kCreate);
  if (int err = files_.CreateTemporary(hostPath_, &tempPath_, &file_)) {
    tempPath_.clear();
    Fail(err, FileOperation::kCreate);
  }
  buffer_.reserve(kBufferSize);
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Write(std::string_view bytes) {
  // Earlier bytes go out first to keep the order; a piece as large as the buffer then skips it.
  if (buffer_.size() + bytes.size() > kBufferSize) {
    Flush();
    if (bytes.size() >= kBufferSize) {
      if (int err = file_->Write(bytes.data(), bytes.size())) Fail(err, FileOperation::kWrite);
      return;
    }
  }
  buffer_.append(bytes);
}

void OutputFile::Put(char byte) {
  if (buffer_.size() >= kBufferSize) Flush();
  buffer_.push_back(byte);
}

void OutputFile::Flush() {
  if (buffer_.empty()) return;
  if (int err = file_->Write(buffer_.data(), buffer_.size())) Fail(err, FileOperation::kWrite);
  buffer_.clear();
}

void OutputFile::Finish() {
  if (finished_) return;
  Flush();
  if (durability_ != Durability::kOrdinary) {
    if (int err = file_->Sync()) Fail(err, FileOperation::kWrite);
  }
  int err = file_->Close();
  // Dropped before the error is looked at, so that Discard does not close the file a second time.
  file_.reset();
  if (err) Fail(err, FileOperation::kClose);
  finished_ = true;
}

void OutputFile::Commit() {
  Finish();
  if (int err = files_.Rename(tempPath_, hostPath_)) Fail(err, FileOperation::kRename);
  // Set before the directory flush: from here the file stands under its final name and is no
  // longer discarded.
  committed_ = true;
  tempPath_.clear();
  if (durability_ == Durability::kSynced) {
    directoryFlushes_.FlushNow(hostPath_, name_);
  } else {
    directoryFlushes_.FlushLater(hostPath_, name_);
  }
}

std::string OutputFile::TakeTemporary() {
  Finish();
  // The caller now owns the temporary file, and the destructor leaves it in place.
  committed_ = true;
  return std::exchange(tempPath_, std::string());
}

void OutputFile::Fail(int err, FileOperation operation) {
  // Needed here because a constructor that throws never gets its destructor run.
  Discard();
  ThrowRunError(DosErrorFromErrno(err, operation, true), name_);
}

void OutputFile::Discard() {
  if (committed_ || tempPath_.empty()) return;
  if (file_) {
    // Closed before the removal, which Windows may refuse for an open file. Errors of both are
    // ignored.
    file_->Close();
    file_.reset();
  }
  files_.Remove(tempPath_);
  tempPath_.clear();
}

}  // namespace zentary
