#include "board/left_temporaries.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/temporary_name.h"

namespace zentary {

namespace {

// Names that differ only in the case of their letters name one file, as the programs look
// names up.
struct IgnoringCase {
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) <
             std::tolower(static_cast<unsigned char>(y));
    });
  }
};

}  // namespace

void RemoveLeftTemporaries(FileSystem& files, const std::vector<std::string>& targets) {
  // The names of the targets by host directory ("" for the current one).
  std::map<std::string, std::set<std::string, IgnoringCase>> byDirectory;
  for (const std::string& target : targets) {
    const std::string hostPath = files.Resolve(target);
    const std::size_t slash = hostPath.find_last_of("/\\");  // '\\' too on Windows
    const std::string directory = slash == std::string::npos ? "" : hostPath.substr(0, slash + 1);
    byDirectory[directory].insert(hostPath.substr(directory.size()));
  }
  std::vector<std::string> names;
  for (const auto& [directory, ours] : byDirectory) {
    if (files.ListDirectory(directory.empty() ? "." : directory, &names) != 0) continue;
    for (const std::string& name : names) {
      const std::optional<std::string> target = TargetOfTemporaryName(name);
      if (!target || ours.count(*target) == 0) continue;
      const std::string path = directory + name;
      if (files.Kind(path) == FileKind::kRegular) files.Remove(path);
    }
  }
}

}  // namespace zentary
