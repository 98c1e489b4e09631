#pragma once
// A file opened for reading under the name the user knows it by; every failure is the
// run-time error report naming that file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/run_error.h"

namespace zentary {

class InputFile {
 public:
  // Opens `dosName` (resolved through `files`) for reading.
  InputFile(FileSystem& files, const std::string& dosName);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `n` bytes and returns how many were read (0 at the end).
  std::size_t Read(void* buffer, std::size_t n);
  // Reads exactly `n` bytes; a short read is a disk read error.
  void ReadExact(void* buffer, std::size_t n);
  // Reads up to `n` bytes at `position` (0 at the end), leaving the file position as it is;
  // several threads may call this at once where ReadsConcurrently.
  std::size_t ReadAt(void* buffer, std::size_t n, std::uint64_t position);
  bool ReadsConcurrently() const { return files_.ReadsConcurrently(); }
  std::uint64_t Size();
  void Seek(std::uint64_t position);
  // From now on the file reads as if it ended at `end` (its size when it was opened, say),
  // so that text another program appends meanwhile is left for a later reading.
  void EndReadingAt(std::uint64_t end) { end_ = end; }
  void Close();
  const std::string& name() const { return name_; }
  // Which file was opened; nothing where the file system cannot tell.
  std::optional<FileIdentity> Identity();

 private:
  friend std::unique_ptr<InputFile> OpenOrdinaryFile(FileSystem& files, const std::string& dosName,
                                                     FileKind* found);
  InputFile(FileSystem& files, const std::string& dosName, std::string hostPath,
            std::unique_ptr<ReadableFile> file);
  [[noreturn]] void Fail(int err, FileOperation operation);

  FileSystem& files_;
  std::string name_;
  std::string hostPath_;
  std::unique_ptr<ReadableFile> file_;
  std::uint64_t position_ = 0;      // of the sequential reading
  std::uint64_t end_ = UINT64_MAX;  // nothing is read at or beyond it
};

// Opens `dosName` for reading when an ordinary file stands there, and gives nothing when none
// does: no file, or a directory, a FIFO or a device (`*found`, when asked, tells which kind
// stood there). The open cannot block, and the kind is that of the file opened, so nothing
// swapped in between a look and the open is read. Any other failure (a file that may not be
// read) is the run-time error report.
std::unique_ptr<InputFile> OpenOrdinaryFile(FileSystem& files, const std::string& dosName,
                                            FileKind* found = nullptr);

// True when an ordinary file (not a directory or device) of that name exists.
bool OrdinaryFileExists(FileSystem& files, const std::string& dosName);

}  // namespace zentary
