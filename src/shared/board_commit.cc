#include "shared/board_commit.h"

#include <optional>

#include "platform/directory_flushes.h"
#include "platform/input_file.h"
#include "platform/run_error.h"
#include "shared/commit_record.h"

namespace zentary {

namespace {

std::string BaseName(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of("/\\");
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

void Rename(FileSystem& files, const std::string& from, const std::string& to,
            const std::string& name) {
  if (int err = files.Rename(from, to)) {
    ThrowRunError(DosErrorFromErrno(err, FileOperation::kRename, true), name);
  }
}

// Reads the whole of a small file; nothing when it is not there or longer than `limit`.
std::optional<std::string> ReadSmallFile(FileSystem& files, const std::string& name,
                                         std::uint64_t limit) {
  std::unique_ptr<InputFile> file = OpenOrdinaryFile(files, name);
  if (!file) return std::nullopt;
  const std::uint64_t size = file->Size();
  if (size > limit) {
    file->Close();
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  file->ReadExact(bytes.data(), bytes.size());
  file->Close();
  return bytes;
}

// True when the data file on the disk is the one the record put (or was to put) in place.
bool DataFileIsNew(FileSystem& files, const CommitRecord& record) {
  const std::optional<std::string> bytes =
      ReadSmallFile(files, record.entries.front().target, record.dataSize);
  return bytes && bytes->size() == record.dataSize && Checksum64(*bytes) == record.dataChecksum;
}

}  // namespace

BoardCommit::~BoardCommit() {
  if (recordPath_.empty()) Drop();
}

void BoardCommit::Drop() {
  for (std::size_t i = renamed_; i < files_.size(); ++i)
    services_.files.Remove(files_[i].temporary);
  files_.resize(renamed_);
}

void BoardCommit::SetDataFile(OutputFile& file, std::string_view bytes) {
  dataSize_ = bytes.size();
  dataChecksum_ = Checksum64(bytes);
  File data{"", file.hostPath(), file.name()};
  data.temporary = file.TakeTemporary();
  files_.insert(files_.begin(), std::move(data));
}

void BoardCommit::Add(OutputFile& file) {
  File added{"", file.hostPath(), file.name()};
  added.temporary = file.TakeTemporary();
  files_.push_back(std::move(added));
}

void BoardCommit::Commit() {
  FileSystem& files = services_.files;
  DirectoryFlushes& flushes = services_.directoryFlushes;
  if (files_.size() > 1) {
    CommitRecord record{dataSize_, dataChecksum_, {}};
    for (const File& file : files_) {
      record.entries.push_back({BaseName(file.temporary), BaseName(file.target)});
    }
    OutputFile text(services_, kCommitRecordFileName, Durability::kSynced);
    text.Write(FormatCommitRecord(record));
    text.Finish();
    lock_.ConfirmStillHeld(services_);  // the record's rename is the commit point
    text.Commit();                      // flushed with its directory
    recordPath_ = text.hostPath();
  }
  const File& data = files_.front();
  // Without a record the data file's rename is the commit point.
  if (recordPath_.empty()) lock_.ConfirmStillHeld(services_);
  if (int err = files.Rename(data.temporary, data.target)) {
    // Nothing took effect: the record goes before the temporaries it names.
    if (!recordPath_.empty() && files.Remove(recordPath_) == 0) {
      flushes.FlushNow(recordPath_, kCommitRecordFileName);
      recordPath_.clear();
    }
    ThrowRunError(DosErrorFromErrno(err, FileOperation::kRename, true), data.name);
  }
  renamed_ = 1;
  dataInPlace_ = true;
  flushes.FlushNow(data.target, data.name);
  for (; renamed_ < files_.size(); ++renamed_) {
    const File& file = files_[renamed_];
    Rename(files, file.temporary, file.target, file.name);
  }
  if (recordPath_.empty()) return;
  // Every file is in place on the disk before the record goes.
  flushes.FlushNow(recordPath_, kCommitRecordFileName);
  files.Remove(recordPath_);  // one that stays is settled by the next program: nothing to do
  flushes.FlushLater(recordPath_, kCommitRecordFileName);
}

void SettlePendingCommit(Services& services) {
  FileSystem& files = services.files;
  const std::optional<std::string> text =
      ReadSmallFile(files, kCommitRecordFileName, kCommitRecordLimit);
  if (!text) {
    if (!OrdinaryFileExists(files, kCommitRecordFileName)) return;
    ThrowRunError(kDiskReadError, "commit record damaged", kCommitRecordFileName);
  }
  const std::optional<CommitRecord> record = ParseCommitRecord(*text);
  if (!record) ThrowRunError(kDiskReadError, "commit record damaged", kCommitRecordFileName);
  const std::string recordPath = files.Resolve(kCommitRecordFileName);
  DirectoryFlushes& flushes = services.directoryFlushes;
  if (DataFileIsNew(files, *record)) {
    for (const CommitEntry& entry : record->entries) {
      const std::string temporary = files.Resolve(entry.temporary);
      const FileKind kind = files.KindOfEntry(temporary);
      if (kind == FileKind::kMissing) continue;  // in place already
      // A link, a directory or a device under a temporary's name is no file a program wrote:
      // it is neither renamed nor followed, and the record stays for the sysop to see.
      if (kind != FileKind::kRegular) {
        ThrowRunError(kPathNotFound, "not an ordinary file", entry.temporary);
      }
      Rename(files, temporary, files.Resolve(entry.target), entry.target);
    }
    flushes.FlushNow(recordPath, kCommitRecordFileName);
    files.Remove(recordPath);
    flushes.FlushNow(recordPath, kCommitRecordFileName);
    return;
  }
  // The data file was never put in place: the record goes first, then what it names, so that
  // a stop in between leaves only temporaries, which the next run removes.
  if (files.Remove(recordPath) != 0) return;
  flushes.FlushNow(recordPath, kCommitRecordFileName);
  for (const CommitEntry& entry : record->entries) {
    const std::string temporary = files.Resolve(entry.temporary);
    if (files.KindOfEntry(temporary) == FileKind::kRegular) files.Remove(temporary);
  }
}

}  // namespace zentary
