#pragma once
// A FileSystem for tests that passes every call on to another one, counts the operations that
// can fail (open, read, write, flush, rename, directory flush, close) across the whole run, and
// makes a chosen one of them fail with a chosen errno. It also keeps a journal of the
// operations, so that a test can see in what order a program created, flushed and renamed its
// files and flushed their directories.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/forwarding_file_system.h"

namespace zentary {

enum class FaultKind {
  kOpen,            // OpenForReading, CheckReplaceable, CreateTemporary
  kRead,            // ReadableFile::Read, ReadAt, Seek, Size
  kWrite,           // WritableFile::Write
  kSync,            // WritableFile::Sync
  kRename,          // FileSystem::Rename
  kFlushDirectory,  // FileSystem::FlushDirectory
  kClose,           // ReadableFile::Close, WritableFile::Close
  kRemove,          // FileSystem::Remove: journalled only, never counted and never made to fail
};

// The name of a kind for messages ("open", "read", ...).
const char* FaultKindName(FaultKind kind);

struct FaultOperation {
  std::uint64_t number = 0;  // 1 for the first operation counted
  FaultKind kind = FaultKind::kOpen;
  bool onWritable = false;  // the operation concerns a file being written (or its target)
  std::string path;         // the file acted on: the temporary file while writing, the source
                            // of a rename, the file created by CreateTemporary, the directory
                            // flushed
  std::string target;       // the file to be replaced (CheckReplaceable, CreateTemporary,
                            // Rename), else empty
  std::string detail;       // "OpenForReading", "CheckReplaceable", "Read", ... for messages
  int result = 0;           // the errno it returned (0 for success)
};

class FaultInjectingFileSystem : public ForwardingFileSystem {
 public:
  explicit FaultInjectingFileSystem(FileSystem& base);
  ~FaultInjectingFileSystem() override;

  // Makes operation number `k` (counted from 1 since the last Reset) fail with `err`; a `k` of
  // 0 injects nothing. A failing Write first writes half of its bytes, as a full disk does.
  void FailOperation(std::uint64_t k, int err);
  // Starts counting from 0 again and forgets the journal; the planned fault stays.
  void Reset();

  std::uint64_t operations() const { return count_; }
  // True once the planned fault has been injected.
  bool injected() const { return injected_; }
  // The operation that was made to fail (valid when injected()).
  const FaultOperation& failed() const { return failed_; }
  // Every counted operation in order, and the removals (number 0).
  const std::vector<FaultOperation>& journal() const { return journal_; }

  // Counts one operation and returns the errno it must fail with, or 0. For the wrapped files.
  int Count(FaultKind kind, bool onWritable, const std::string& path, const std::string& target,
            const char* detail);
  // Records the result of the last counted operation.
  void Record(int result);

  int OpenForReading(const std::string& hostPath, std::unique_ptr<ReadableFile>* file) override;
  int CheckReplaceable(const std::string& hostPath) override;
  int CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                      std::unique_ptr<WritableFile>* file) override;
  int Rename(const std::string& from, const std::string& to) override;
  int FlushDirectory(const std::string& hostDirectory) override;
  int Remove(const std::string& hostPath) override;
  // The count and the journal are kept for one thread.
  bool ReadsConcurrently() const override { return false; }

 private:
  std::uint64_t failAt_ = 0;
  int failWith_ = 0;
  std::uint64_t count_ = 0;
  bool injected_ = false;
  FaultOperation failed_;
  std::vector<FaultOperation> journal_;
};

}  // namespace zentary
