/*
 * Gives a fuzz target an emptied working directory, writes input files into it and stops the
 * process when a check fails. The directory is made once per process and its path kept in one
 * static object, whose destructor removes it at a normal exit. FreshScratchDirectory must run
 * before WriteInput, because relative names land in the current directory.
 */
#include "fuzz_scratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zentary::fuzz {

namespace fs = std::filesystem;

namespace {

// Removes the scratch directory when the fuzzer ends.
struct Scratch {
  std::string path;
  ~Scratch() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

Scratch scratch;

}  // namespace

void FreshScratchDirectory() {
  if (scratch.path.empty()) {
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm"
                                                    : fs::temp_directory_path().string();
    std::string pattern = base + "/zentary-fuzz-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable buffer with a closing zero.
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr || ::chdir(buffer.data()) != 0) {
      std::perror("zentary fuzz scratch directory");
      std::abort();
    }
    scratch.path = buffer.data();
  }
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
}

void WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::perror(name.c_str());
    std::abort();
  }
}

// Aborts rather than throws, so a target's catch of RunError cannot swallow a finding.
void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "zentary fuzz finding: %s\n", what);
    std::abort();
  }
}

}  // namespace zentary::fuzz
