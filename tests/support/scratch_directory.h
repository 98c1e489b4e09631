#pragma once
// A fresh empty directory that is the current directory while a test runs, and the reading
// and writing of its files.

#include <string>

namespace zentary::testing {

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Writes `bytes` to `path` (relative to the current directory), creating it anew.
void WriteFile(const std::string& path, const std::string& bytes);
// The whole content of `path`; fails the test when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// The names in a directory, sorted, without "." and "..".
std::string ListDirectory(const std::string& path = ".");

}  // namespace zentary::testing
