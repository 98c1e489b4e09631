/*
 * Gives a test a private current directory and helpers for the files in it. While a
 * ScratchDirectory lives, relative paths resolve inside it, for the helpers and for programs
 * started meanwhile. The current directory belongs to the whole process, so nested objects must
 * end in reverse order.
 */
#include "support/scratch_directory.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace zentary::testing {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
  previous_ = fs::current_path().string();
  // A new directory under a name nobody can foresee, which only this process made.
  std::random_device random;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    char name[32];
    // 13 characters, 16 hex digits and the final zero make 30, within the 32 of `name`.
    std::snprintf(name, sizeof name, "zentary-test-%08x%08x", random(), random());
    fs::path candidate = fs::temp_directory_path() / name;
    // create_directory returns false when the directory already exists, and the loop then tries
    // another name.
    if (fs::create_directory(candidate)) path_ = candidate.string();
  }
  if (path_.empty()) throw std::runtime_error("cannot make a scratch directory");
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace);
  fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // Left first, since Windows cannot remove a current directory.
  fs::current_path(previous_, ignored);
  // A test may have taken its own rights away, which would stop the removal. Errors are ignored,
  // as a destructor must not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  // Binary, so that CR LF and Ctrl-Z arrive unchanged on Windows.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool FileExists(const std::string& path) { return fs::exists(path); }

std::string ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path))
    names.push_back(entry.path().filename().string());
  // The iterator's order is unspecified; sorting makes the result comparable, such as "A.TXT
  // B.TXT".
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
  return out;
}

}  // namespace zentary::testing
