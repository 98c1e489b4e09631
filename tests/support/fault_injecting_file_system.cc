/*
 * Numbers each operation that can fail, on the file system and on the files it opens, and makes
 * the planned one return an error. An operation first goes through Count, which journals it and
 * returns the planned errno or 0; on 0 the base does the work and Record stores its result in the
 * newest journal entry. Opened files are wrapped so that their calls join the same numbering. They
 * hold a reference to the file system, which must therefore outlive them.
 */
#include "support/fault_injecting_file_system.h"

#include <utility>

namespace zentary {

namespace {

// Counts an operation of a wrapped file and fails it where planned; else makes it and
// records its result.
template <typename Operation>
int Counted(FaultInjectingFileSystem& owner, FaultKind kind, bool onWritable,
            const std::string& path, const char* detail, Operation operation) {
  // A planned fault returns before the operation runs, so the base is untouched and the journal
  // keeps the injected errno.
  if (int err = owner.Count(kind, onWritable, path, "", detail)) return err;
  int result = operation();
  owner.Record(result);
  return result;
}

// The same for a close, which has released the file even when it fails, as close(2) does.
template <typename File>
int CountedClose(FaultInjectingFileSystem& owner, bool onWritable, const std::string& path,
                 File& base) {
  // The base is closed whatever Count returned, so an injected failure does not leave the file
  // open. The injected errno wins over the base's result, and returning without Record keeps it in
  // the journal.
  int err = owner.Count(FaultKind::kClose, onWritable, path, "", "Close");
  int result = base.Close();
  if (err) return err;
  owner.Record(result);
  return result;
}

// Reads, seeks and size queries share the kind kRead and one numbering; only the detail text tells
// them apart in the journal.
class FaultInjectingReadableFile : public ReadableFile {
 public:
  FaultInjectingReadableFile(FaultInjectingFileSystem& owner, std::string path,
                             std::unique_ptr<ReadableFile> base)
      : owner_(owner), path_(std::move(path)), base_(std::move(base)) {}

  int Read(void* buffer, std::size_t n, std::size_t* got) override {
    return Counted(owner_, FaultKind::kRead, false, path_, "Read",
                   [&] { return base_->Read(buffer, n, got); });
  }
  int ReadAt(void* buffer, std::size_t n, std::uint64_t position, std::size_t* got) override {
    return Counted(owner_, FaultKind::kRead, false, path_, "ReadAt",
                   [&] { return base_->ReadAt(buffer, n, position, got); });
  }
  int Seek(std::uint64_t position) override {
    return Counted(owner_, FaultKind::kRead, false, path_, "Seek",
                   [&] { return base_->Seek(position); });
  }
  int Size(std::uint64_t* size) override {
    return Counted(owner_, FaultKind::kRead, false, path_, "Size",
                   [&] { return base_->Size(size); });
  }
  int Close() override { return CountedClose(owner_, false, path_, *base_); }

 private:
  FaultInjectingFileSystem& owner_;
  std::string path_;
  std::unique_ptr<ReadableFile> base_;
};

class FaultInjectingWritableFile : public WritableFile {
 public:
  FaultInjectingWritableFile(FaultInjectingFileSystem& owner, std::string path,
                             std::unique_ptr<WritableFile> base)
      : owner_(owner), path_(std::move(path)), base_(std::move(base)) {}

  int Write(const void* data, std::size_t n) override {
    // Written out instead of using Counted, because a planned fault here still reaches the base.
    // Of 5 bytes 2 are written, of a single byte none. The result of that partial write is dropped
    // and the planned errno returned.
    if (int err = owner_.Count(FaultKind::kWrite, true, path_, "", "Write")) {
      // A full disk takes part of the bytes before it refuses the rest.
      base_->Write(data, n / 2);
      return err;
    }
    int result = base_->Write(data, n);
    owner_.Record(result);
    return result;
  }
  int Sync() override {
    return Counted(owner_, FaultKind::kSync, true, path_, "Sync", [&] { return base_->Sync(); });
  }
  int Close() override { return CountedClose(owner_, true, path_, *base_); }

 private:
  FaultInjectingFileSystem& owner_;
  std::string path_;
  std::unique_ptr<WritableFile> base_;
};

}  // namespace

const char* FaultKindName(FaultKind kind) {
  switch (kind) {
    case FaultKind::kOpen: return "open";
    case FaultKind::kRead: return "read";
    case FaultKind::kWrite: return "write";
    case FaultKind::kSync: return "sync";
    case FaultKind::kRename: return "rename";
    case FaultKind::kFlushDirectory: return "directory flush";
    case FaultKind::kClose: return "close";
    case FaultKind::kRemove: return "remove";
  }
  // Reached only by a value outside the enumeration. With no default label above, compilers can
  // warn when a new kind lacks a name.
  return "?";
}

FaultInjectingFileSystem::FaultInjectingFileSystem(FileSystem& base) : ForwardingFileSystem(base) {}

FaultInjectingFileSystem::~FaultInjectingFileSystem() = default;

// The count is not restarted here. If 10 operations have been counted, a `k` of 5 cannot fire
// until Reset is called.
void FaultInjectingFileSystem::FailOperation(std::uint64_t k, int err) {
  failAt_ = k;
  failWith_ = err;
  injected_ = false;
}

// As the plan survives, a second run after Reset fails at the same number again. `failed_` keeps
// the earlier operation until a new fault replaces it, so check injected() first.
void FaultInjectingFileSystem::Reset() {
  count_ = 0;
  injected_ = false;
  journal_.clear();
}

int FaultInjectingFileSystem::Count(FaultKind kind, bool onWritable, const std::string& path,
                                    const std::string& target, const char* detail) {
  FaultOperation operation;
  // Incremented before use, so the first operation is 1 and a `failAt_` of 0 matches none.
  operation.number = ++count_;
  operation.kind = kind;
  operation.onWritable = onWritable;
  operation.path = path;
  operation.target = target;
  operation.detail = detail;
  // An errno of 0 would mean success, so such a plan injects nothing and leaves `injected_` false.
  if (operation.number == failAt_ && failWith_ != 0) {
    operation.result = failWith_;
    injected_ = true;
    // Copied before the operation is moved into the journal below, which leaves it without
    // dependable contents.
    failed_ = operation;
  }
  journal_.push_back(std::move(operation));
  return journal_.back().result;
}

// Writes to the newest entry, whichever it is, so it must follow its own Count before anything
// else is journalled. With an empty journal it does nothing.
void FaultInjectingFileSystem::Record(int result) {
  if (!journal_.empty()) journal_.back().result = result;
}

int FaultInjectingFileSystem::OpenForReading(const std::string& hostPath,
                                             std::unique_ptr<ReadableFile>* file) {
  if (int err = Count(FaultKind::kOpen, false, hostPath, "", "OpenForReading")) return err;
  // The base fills a local pointer, and the caller's `file` is set only on success, already
  // wrapped.
  std::unique_ptr<ReadableFile> opened;
  int result = base().OpenForReading(hostPath, &opened);
  Record(result);
  if (result == 0) {
    *file = std::make_unique<FaultInjectingReadableFile>(*this, hostPath, std::move(opened));
  }
  return result;
}

int FaultInjectingFileSystem::CheckReplaceable(const std::string& hostPath) {
  // The path goes in as the target, since no file being written exists yet at this point.
  if (int err = Count(FaultKind::kOpen, true, "", hostPath, "CheckReplaceable")) return err;
  int result = base().CheckReplaceable(hostPath);
  Record(result);
  return result;
}

int FaultInjectingFileSystem::CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                                              std::unique_ptr<WritableFile>* file) {
  if (int err = Count(FaultKind::kOpen, true, "", hostTarget, "CreateTemporary")) return err;
  std::unique_ptr<WritableFile> created;
  int result = base().CreateTemporary(hostTarget, tempPath, &created);
  Record(result);
  if (result == 0) {
    // The temporary name is known only after the base has made the file, so the path is added to
    // the entry afterwards. This has to happen while that entry is still the last one.
    journal_.back().path = *tempPath;
    *file = std::make_unique<FaultInjectingWritableFile>(*this, *tempPath, std::move(created));
  }
  return result;
}

int FaultInjectingFileSystem::Rename(const std::string& from, const std::string& to) {
  // An injected failure leaves both names as they were, since the base is not asked to rename.
  if (int err = Count(FaultKind::kRename, true, from, to, "Rename")) return err;
  int result = base().Rename(from, to);
  Record(result);
  return result;
}

int FaultInjectingFileSystem::FlushDirectory(const std::string& hostDirectory) {
  if (int err = Count(FaultKind::kFlushDirectory, true, hostDirectory, "", "FlushDirectory")) {
    return err;
  }
  int result = base().FlushDirectory(hostDirectory);
  Record(result);
  return result;
}

int FaultInjectingFileSystem::Remove(const std::string& hostPath) {
  // Bypasses Count, so the entry keeps number 0 and removals do not shift the numbers of later
  // operations. The base runs first because its result goes straight into the entry.
  int result = base().Remove(hostPath);
  FaultOperation operation;
  operation.kind = FaultKind::kRemove;
  operation.path = hostPath;
  operation.detail = "Remove";
  operation.result = result;
  journal_.push_back(std::move(operation));
  return result;
}

}  // namespace zentary
