#include "view/requested_bulletins.h"

#include <memory>
#include <set>

#include "platform/input_file.h"
#include "platform/text_reader.h"
#include "shared/board_file_names.h"
#include "text/text.h"

namespace zentary {

namespace {

// A line's first word is read from at most this many of its characters.
constexpr std::size_t kLineKept = 255;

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
    if (!BaseNameFault(name) && seen.insert(UpperCaseAscii(name)).second) {
      names.push_back(name);
    }
  }
  return names;
}

}  // namespace zentary
