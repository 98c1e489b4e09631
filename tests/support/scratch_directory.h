#pragma once
// A fresh empty directory that is the current directory while a test runs, and the services
// a test hands to the code: host files, a captured console, a fixed clock, a counted alarm.

#include <string>

#include "platform/services.h"
#include "support/counting_alarm.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"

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

struct TestServices {
  MemoryConsole console;
  FixedClock clock{DateTime{1991, 6, 5, 9, 7, 3}};
  CountingAlarm alarm;
  Services services{HostFileSystem(), console, clock, alarm};
};

}  // namespace zentary::testing
