#include "shared/board_file_names.h"

#include <memory>

#include "platform/input_file.h"
#include "shared/board_user_file.h"
#include "shared/log_list.h"
#include "text/text.h"

namespace zentary {

namespace {

constexpr std::string_view kSuitePrefix = "ZENTARY.";

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// The directory part of a key (with its last '\') and its last part.
std::pair<std::string, std::string> SplitKey(const std::string& key) {
  const std::size_t slash = key.find_last_of('\\');
  if (slash == std::string::npos) return {"", key};
  return {key.substr(0, slash + 1), key.substr(slash + 1)};
}

}  // namespace

std::string ListFileName(const OptionsRecord& options, const std::string& baseName,
                         const std::string& extension) {
  return (options.OutputPath + baseName + "." + extension).substr(0, kListFileNameLength);
}

std::vector<std::string> EveryListFileName(const OptionsRecord& options) {
  std::vector<std::string> names;
  for (const std::string* extension : {&options.AsciiExtension, &options.AnsiExtension}) {
    for (const ListSettings& list : options.Lists) {
      names.push_back(ListFileName(options, list.FileName, *extension));
    }
    for (const TripleSettings& triple : options.Triples) {
      names.push_back(ListFileName(options, triple.FileName, *extension));
    }
  }
  return names;
}

bool IsDeviceName(std::string_view baseName) {
  const std::string name = UpperCaseAscii(baseName);
  if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL") return true;
  return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

std::optional<std::string> BaseNameFault(std::string_view name) {
  if (name.empty()) return "is empty";
  for (char c : name) {
    if (!IsNameCharacter(c)) return "holds more than letters, digits, _, -";
  }
  if (name.size() > kBaseNameLength) return "is longer than 8 characters";
  if (IsDeviceName(name)) return "is a DOS device name";
  return std::nullopt;
}

std::optional<std::string> PlainFileNameFault(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (std::optional<std::string> fault = BaseNameFault(name.substr(0, dot))) return fault;
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view extension = name.substr(dot + 1);
  if (extension.empty() || extension.size() > kExtensionLength) {
    return "needs an extension of 1 to 3 characters after its dot";
  }
  for (char c : extension) {
    if (!IsNameCharacter(c)) return "holds more than letters, digits, _, - and a dot";
  }
  return std::nullopt;
}

std::string NameKey(std::string_view name) {
  std::string upper = UpperCaseAscii(name);
  for (char& c : upper) {
    if (c == '/') c = '\\';
  }
  std::vector<std::string> steps;
  std::size_t start = 0;
  while (start <= upper.size()) {
    std::size_t slash = upper.find('\\', start);
    if (slash == std::string::npos) slash = upper.size();
    std::string step = upper.substr(start, slash - start);
    start = slash + 1;
    if (step == "." || (step.empty() && !steps.empty())) continue;  // a root keeps its ""
    if (step == ".." && !steps.empty() && steps.back() != ".." && !steps.back().empty() &&
        steps.back().back() != ':') {
      steps.pop_back();
      continue;
    }
    steps.push_back(step);
  }
  std::string key;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) key += '\\';
    key += steps[i];
  }
  return key;
}

BoardFiles::BoardFiles(FileSystem& files, const OptionsRecord& options,
                       const std::vector<std::string>& furtherLogs)
    : files_(files) {
  std::vector<std::string> names = {BoardUserFileName(options), ActivityLogFullName(options)};
  names.insert(names.end(), furtherLogs.begin(), furtherLogs.end());
  std::vector<std::string> entries;
  if (files_.ListDirectory(".", &entries) == 0) {
    for (const std::string& entry : entries) {
      if (UpperCaseAscii(entry).starts_with(kSuitePrefix)) names.push_back(entry);
    }
  }
  for (const std::string& name : names) {
    Kept kept{name, NameKey(name), IdentityOf(files_.Resolve(name))};
    if (kept.identity && probeName_.empty() && SplitKey(kept.key).first.empty() &&
        kept.key.starts_with(kSuitePrefix)) {
      probeName_ = name;
      probeIdentity_ = kept.identity;
    }
    kept_.push_back(std::move(kept));
  }
}

std::optional<FileIdentity> BoardFiles::IdentityOf(const std::string& hostPath) {
  // A look first: a name that is missing costs no lookup in any case of its directory.
  if (hostPath.empty() || files_.Kind(hostPath) != FileKind::kRegular) return std::nullopt;
  std::unique_ptr<InputFile> file = OpenOrdinaryFile(files_, hostPath);
  if (!file) return std::nullopt;
  std::optional<FileIdentity> identity = file->Identity();
  file->Close();
  return identity;
}

bool BoardFiles::IsBoardDirectory(const std::string& directoryKey,
                                  const std::string& hostDirectory) {
  if (directoryKey.empty()) return true;
  if (!probeIdentity_) return false;
  auto [known, inserted] = boardDirectories_.try_emplace(directoryKey, false);
  if (inserted) {
    std::string probe = hostDirectory;
    if (!probe.empty() && probe.back() != '/' && probe.back() != '\\') probe += '/';
    known->second = IdentityOf(probe + probeName_) == probeIdentity_;
  }
  return known->second;
}

std::optional<std::string> BoardFiles::Replaced(const std::string& dosName,
                                                const std::string& hostPath) {
  const std::string key = NameKey(dosName);
  for (const Kept& kept : kept_) {
    if (kept.key == key) return kept.name;
  }
  const auto [directoryKey, last] = SplitKey(key);
  if (last.starts_with(kSuitePrefix)) {
    const std::size_t slash = hostPath.find_last_of("/\\");
    const std::string hostDirectory =
        slash == std::string::npos ? "" : hostPath.substr(0, slash == 0 ? 1 : slash);
    if (IsBoardDirectory(directoryKey, hostDirectory)) {
      return dosName.substr(dosName.size() - last.size());
    }
  }
  if (const std::optional<FileIdentity> identity = IdentityOf(hostPath)) {
    for (const Kept& kept : kept_) {
      if (kept.identity == identity) return kept.name;
    }
  }
  return std::nullopt;
}

}  // namespace zentary
