#pragma once
// A file that replaces its target safely: the text goes to a temporary file in the target's
// directory, which is flushed and renamed over the target only when all of it is written.
// A file dropped before Commit removes its temporary file and leaves the target as it was.
// How soon the bytes and the rename reach the disk is the file's Durability; the rename goes
// through the program's DirectoryFlushes.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/run_error.h"
#include "platform/services.h"

namespace zentary {

enum class Durability {
  // The rename alone replaces the target; its directory is flushed with the others once the
  // program has put its files in place (DirectoryFlushes::FlushPending). A power cut may leave
  // the new file short or empty.
  kOrdinary,
  // The bytes reach the disk before the target is replaced; the directory is flushed with the
  // others, as for kOrdinary: a file that must be whole once a later step counts on it, but
  // whose rename no later rename depends on (the lists before the record that they are due
  // goes).
  kSyncedData,
  // The bytes reach the disk before the target is replaced, and the rename before any later
  // file is renamed: a file that others depend on.
  kSynced,
};

// How the target's name is found. As on DOS, a file whose name is missing as written replaces
// the one of that name in another case (files copied from DOS are upper case) and keeps its
// name; a file that others look up by its exact name (a web site's page, which a web server on
// a case-sensitive file system finds only so) is written under the name exactly as given,
// beside any file whose name differs only in case.
enum class TargetName { kAnyCase, kExact };

class OutputFile {
 public:
  // Starts replacing `dosName`. A target that exists but may not be written, a missing
  // directory or a failed create is the run-time error report.
  OutputFile(Services& services, const std::string& dosName,
             Durability durability = Durability::kOrdinary,
             TargetName targetName = TargetName::kAnyCase);
  // Starts replacing `dosName`, which the caller found at `hostPath` (as a writer of many files
  // into one directory does from one listing of it, where a lookup per name would read the
  // whole directory each time).
  OutputFile(Services& services, const std::string& dosName, const std::string& hostPath,
             Durability durability);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes);
  void Put(char byte);

  // Writes out the buffer, flushes and closes the temporary file; the target is unchanged.
  void Finish();
  // Finishes the file if needed and renames it over the target.
  void Commit();
  // Finishes the file if needed and hands its temporary file (host path) over to the caller,
  // who renames it over hostPath() or removes it: the file no longer does either.
  std::string TakeTemporary();

  const std::string& name() const { return name_; }
  const std::string& hostPath() const { return hostPath_; }

 private:
  void Flush();
  [[noreturn]] void Fail(int err, FileOperation operation);
  void Discard();

  static constexpr std::size_t kBufferSize = 64 * 1024;

  FileSystem& files_;
  DirectoryFlushes& directoryFlushes_;
  std::string name_;
  std::string hostPath_;
  std::string tempPath_;
  Durability durability_;
  std::unique_ptr<WritableFile> file_;
  std::string buffer_;
  bool finished_ = false;
  bool committed_ = false;
};

}  // namespace zentary
