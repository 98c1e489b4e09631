#include "support/board_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zentary::testing {

namespace fs = std::filesystem;

std::string BoardUserFile(const std::vector<std::pair<std::string, int>>& users) {
  std::string file(258, '\0');
  for (const auto& [name, calls] : users) {
    std::string record(258, '\0');
    record[4] = static_cast<char>(name.size());
    record.replace(5, name.size(), name);
    record[234] = static_cast<char>(calls & 0xFF);
    record[235] = static_cast<char>((calls >> 8) & 0xFF);
    file += record;
  }
  return file;
}

OptionsRecord BoardOptions() {
  OptionsRecord options = DefaultOptions();
  options.Version = kOptionsVersion;
  options.BoardName = "THE FAULT LINE BBS";
  options.ActivityLogPath = "board\\";
  options.UserFilePath = "board\\";
  options.OutputPath = "lists\\";
  // A short all-users list keeps the sweep small.
  options.Lists[kAllUsers].Number = 25;
  return options;
}

Tree SnapshotTree(const std::string& root) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(entry.path(), root).generic_string();  // "/" between names
    if (entry.is_directory() && !entry.is_symlink()) {
      tree[name + "/"] = "";
    } else if (entry.is_symlink()) {
      tree[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      tree[name] = bytes.str();
    }
  }
  return tree;
}

void RestoreTree(const Tree& tree, const std::string& root) {
  for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : tree) {
    fs::path path = fs::path(root) / name;
    if (!name.empty() && name.back() == '/') {
      fs::create_directories(path);
      continue;
    }
    fs::create_directories(path.parent_path());
    if (bytes.rfind("-> ", 0) == 0) {
      fs::create_symlink(bytes.substr(3), path);
      continue;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();  // a full disk may show only here
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}

std::string DescribeDifferences(const Tree& tree, const Tree& other) {
  std::string out;
  for (const auto& [name, bytes] : tree) {
    auto found = other.find(name);
    if (found == other.end()) {
      out += " +" + name;
    } else if (found->second != bytes) {
      out += " ~" + name;
    }
  }
  for (const auto& [name, bytes] : other) {
    if (!tree.count(name)) out += " -" + name;
  }
  return out;
}

}  // namespace zentary::testing
