#include "faults/board_fixture.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "text/text.h"

namespace zentary::testing {

namespace fs = std::filesystem;

std::string CallText(const LoggedCall& call) {
  std::string text = std::string(60, '-') + "\r\n";
  auto line = [&](const std::string& body) { text += body + "\r\n"; };
  if (call.userNumber % 5 == 0) {
    line("21:14 " + call.name + " [ON LOCALLY] at 06-05-91");
  } else {
    line("21:14 " + call.name + " [14400 BAUD] at 06-05-91");
  }
  line(PadRight("21:14 User number:", 23) + std::to_string(call.userNumber) + ".");
  for (int i = 0; i < call.messages; ++i) line("21:15 Line message left to ALL");
  for (int i = 0; i < call.downloads; ++i) {
    line("21:16 Downloaded GAMES" + std::to_string(i) + ".ZIP");
  }
  for (int i = 0; i < call.uploads; ++i) line("21:17 Uploaded NEWS" + std::to_string(i) + ".ZIP");
  for (int i = 0; i < call.doors; ++i) line("21:18 * Door opened: TRADEWARS");
  for (int i = 0; i < call.securityErrors; ++i) line("21:19 Security violation: bad password");
  line(call.loggedOffNormally ? "21:20 Logged off normally" : "21:20 Carrier lost");
  return text;
}

std::string GeneratedLog(std::uint32_t seed, int calls, int callers) {
  static const char* const kFirst[] = {"John",  "Mary", "Hans", "Ingrid", "Pierre", "Rosa",
                                       "Ahmed", "Yuki", "Olga", "Tom",    "Ann",    "Bob"};
  static const char* const kLast[] = {"Smith",  "M\x81ller", "Dupont", "Rossi",     "Tanaka",
                                      "Larsen", "Novak",     "Evans",  "Garc\241a", "Berg"};
  std::mt19937 random(seed);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string text;
  for (int i = 0; i < calls; ++i) {
    int caller = below(callers);
    LoggedCall call;
    call.name = std::string(kFirst[caller % 12]) + " " + kLast[(caller / 12) % 10] +
                (caller >= 120 ? " " + std::to_string(caller / 120) : "");
    call.userNumber = caller + 1;
    call.messages = below(4);
    call.downloads = below(3);
    call.uploads = below(5) == 0 ? 1 : 0;
    call.doors = below(3) == 0 ? 1 : 0;
    call.securityErrors = below(20) == 0 ? 1 : 0;
    call.loggedOffNormally = below(8) != 0;
    text += CallText(call);
  }
  return text;
}

std::string BoardUserFile(const std::vector<std::pair<std::string, int>>& users) {
  std::string file(258, '\0');
  for (const auto& [name, calls] : users) {
    std::string record(258, '\0');
    // The name is stored as a length byte followed by its characters, so it may hold NUL bytes. It
    // has to end before the call count at offset 234.
    record[4] = static_cast<char>(name.size());
    record.replace(5, name.size(), name);
    // Low byte first: 300 calls (0x012C) are stored as 0x2C, 0x01. Only the low 16 bits are kept.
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
    // is_directory follows links, so without the second test a link to a directory would be
    // recorded as a directory.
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
  // Empties the root but keeps the directory itself, which may be the current one.
  for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : tree) {
    fs::path path = fs::path(root) / name;
    if (!name.empty() && name.back() == '/') {
      fs::create_directories(path);
      continue;
    }
    fs::create_directories(path.parent_path());
    // An ordinary file whose content starts with "-> " would come back as a link, so a tree must
    // not hold one.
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

// "+" marks a name only in `tree`, "-" one only in `other`, "~" one whose content differs: {A:1,
// B:2} against {B:3, C:4} gives " +A ~B -C". Equal trees give an empty string.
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
