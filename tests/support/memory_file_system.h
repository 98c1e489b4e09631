#pragma once
// A FileSystem held in memory, for tests that need no real disk: files and directories by
// path ('/' separated, relative to the current directory, which always exists), read-only
// files, and the whole state taken and put back at once.
//
// It behaves as the host's does where the programs can tell: a DOS name's backslashes are
// separators and a missing name is found in another letter case; a file read sees its content
// as it was when opened; creating a file in a missing directory fails with ENOENT, replacing
// a read-only file with EACCES, a directory in the way with EISDIR. Modification times are
// the order in which files got their content (Restore gives them in the order of its paths).

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace zentary {

class MemoryFileSystem : public FileSystem {
 public:
  // Every file by path with its bytes, and every directory by path with a trailing "/" and
  // no bytes (the form of the fault tests' directory trees).
  using State = std::map<std::string, std::string>;

  State Snapshot() const;
  // Makes the file system hold exactly `state`; no file is read-only afterwards.
  void Restore(const State& state);

  // Puts a file in place (its directories must exist), replacing one that is there.
  void WriteFile(const std::string& path, const std::string& bytes);
  void MakeDirectory(const std::string& path);
  void SetReadOnly(const std::string& path, bool readOnly = true);

  std::string Resolve(std::string_view dosName) override;
  FileKind Kind(const std::string& hostPath) override;
  int ModifiedTime(const std::string& hostPath, std::int64_t* nanoseconds) override;
  int OpenForReading(const std::string& hostPath, std::unique_ptr<ReadableFile>* file) override;
  int CheckReplaceable(const std::string& hostPath) override;
  int CreateTemporary(const std::string& hostTarget, std::string* tempPath,
                      std::unique_ptr<WritableFile>* file) override;
  int Rename(const std::string& from, const std::string& to) override;
  // Memory keeps every rename at once; only a missing directory fails.
  int FlushDirectory(const std::string& hostDirectory) override;
  int Remove(const std::string& hostPath) override;
  int ListDirectory(const std::string& hostDirectory, std::vector<std::string>* names) override;
  bool ReadsConcurrently() const override { return true; }

  // For the files being written: puts their bytes in place (once flushed or closed), unless
  // the file was renamed or removed meanwhile.
  void Store(const std::string& path, std::string bytes);

 private:
  bool DirectoryExists(const std::string& path) const;  // callers hold mutex_

  mutable std::mutex mutex_;
  struct File {
    std::string bytes;
    std::int64_t modified = 0;
  };
  void Put(const std::string& path, std::string bytes);  // callers hold mutex_

  std::map<std::string, File> files_;
  std::set<std::string> directories_;
  std::set<std::string> readOnly_;
  std::uint64_t created_ = 0;
  std::int64_t clock_ = 0;
};

}  // namespace zentary
