#pragma once
// Renames that reach the disk in the order they were made. A rename lives in the directory
// that holds the file, and until that directory is flushed a power cut may lose it while a
// later rename survives. So a file that others depend on (the data file before its marker) has
// its directory flushed right after its rename, before the next file is renamed; the others
// (the lists) have theirs flushed once, after the last of them.

#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace zentary {

// What a program says, once, where a directory cannot be flushed; the name is that of a file
// renamed into it.
std::string CannotFlushDirectoryText(const std::string& fileName);

// The directory part of a host path: "." for a bare name.
std::string HostDirectoryOf(const std::string& hostPath);

class DirectoryFlushes {
 public:
  DirectoryFlushes(FileSystem& files, Console& console) : files_(files), console_(console) {}

  // Flushes the directory of `hostPath`, just renamed into place (`name` as the user knows the
  // file), before anything else is renamed.
  void FlushNow(const std::string& hostPath, const std::string& name);
  // Notes the directory of `hostPath`, just renamed into place, for FlushPending.
  void FlushLater(const std::string& hostPath, const std::string& name);
  // Flushes once each directory noted since it was last flushed.
  void FlushPending();

 private:
  void Flush(const std::string& directory, const std::string& name);

  FileSystem& files_;
  Console& console_;
  std::vector<std::pair<std::string, std::string>> pending_;  // directory, a file's name
  bool told_ = false;
};

}  // namespace zentary
