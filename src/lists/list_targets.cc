#include "lists/list_targets.h"

#include "shared/error_log.h"
#include "text/text.h"

namespace zentary {

ListTargets::ListTargets(Services& services, const OptionsRecord& options,
                         const std::vector<std::string>& furtherLogs)
    : services_(services), boardFiles_(services.files, options, furtherLogs) {}

std::string ListTargets::HostPath(const std::string& dosName) {
  const std::size_t slash = dosName.find_last_of("/\\");
  const std::string directoryName = slash == std::string::npos ? "" : dosName.substr(0, slash + 1);
  const std::string last = dosName.substr(directoryName.size());
  auto [found, inserted] = directories_.try_emplace(directoryName);
  Directory& directory = found->second;
  if (inserted) {
    if (!directoryName.empty()) {
      // The root stays itself; any other directory is looked up without its last separator.
      directory.hostPath = services_.files.Resolve(
          directoryName.size() == 1 ? directoryName : directoryName.substr(0, slash));
      if (directory.hostPath.back() != '/' && directory.hostPath.back() != '\\') {
        directory.hostPath += '/';
      }
    }
    std::vector<std::string> names;
    const std::string listed = directory.hostPath.empty() ? "." : directory.hostPath;
    if (services_.files.ListDirectory(listed, &names) == 0) {
      for (std::string& name : names) {
        directory.entries.try_emplace(UpperCaseAscii(name), name);
        directory.exact.insert(std::move(name));
      }
    }
  }
  if (directory.exact.count(last) != 0) return directory.hostPath + last;
  // A name written once is found in any case afterwards, as a lookup would find it.
  const std::string& entry =
      directory.entries.try_emplace(UpperCaseAscii(last), last).first->second;
  return directory.hostPath + entry;
}

std::unique_ptr<OutputFile> ListTargets::Begin(const std::string& dosName, Durability durability) {
  const std::string hostPath = HostPath(dosName);
  if (const std::optional<std::string> kept = boardFiles_.Replaced(dosName, hostPath)) {
    ReportError(services_, "List " + dosName + " would replace " + *kept + ": not written.");
    return nullptr;
  }
  return std::make_unique<OutputFile>(services_, dosName, hostPath, durability);
}

}  // namespace zentary
