#include "view/requested_bulletins.h"

#include <memory>
#include <set>

#include "platform/input_file.h"
#include "shared/text_reader.h"
#include "text/text.h"

namespace zentary {

namespace {

// A line's first word is read from at most this many of its characters.
constexpr std::size_t kLineKept = 255;
constexpr std::size_t kBaseNameLength = 8;

bool IsBulletinBaseName(const std::string& name) {
  if (name.empty() || name.size() > kBaseNameLength) return false;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> RequestedBulletins(FileSystem& files, const std::string& requestsFile) {
  std::vector<std::string> names;
  std::unique_ptr<InputFile> file = OpenOrdinaryFile(files, requestsFile);
  if (!file) return names;
  TextReader reader(*file);
  std::set<std::string> seen;
  for (std::string line; reader.ReadLine(line, kLineKept);) {
    const std::size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos || line[begin] == ';' || line[begin] == '#') continue;
    const std::string name = line.substr(begin, line.find_first_of(" \t", begin) - begin);
    if (IsBulletinBaseName(name) && seen.insert(UpperCaseAscii(name)).second) {
      names.push_back(name);
    }
  }
  return names;
}

}  // namespace zentary
