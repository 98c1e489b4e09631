#include "config/list_name_refusal.h"

#include <optional>
#include <set>
#include <vector>

#include "platform/run_error.h"
#include "shared/board_file_names.h"
#include "shared/log_list.h"

namespace zentary {

namespace {

std::set<std::string> ListFileKeys(const OptionsRecord& options) {
  std::set<std::string> keys;
  for (const std::string& name : EveryListFileName(options)) keys.insert(NameKey(name));
  return keys;
}

std::vector<std::string> FurtherLogs(Services& services) {
  try {
    if (std::optional<std::vector<std::string>> logs = ReadLogList(services)) return *logs;
  } catch (const RunError&) {
    // A log list that cannot be read names no log here; zentary reports it.
  }
  return {};
}

}  // namespace

std::string ListNameRefusal(InstallState& state, std::string& bound, const std::string& typed) {
  const std::set<std::string> before = ListFileKeys(state.options);
  const std::string kept = bound;
  bound = typed;
  const OptionsRecord candidate = state.options;
  bound = kept;
  FileSystem& files = state.services.files;
  try {
    BoardFiles boardFiles(files, candidate, FurtherLogs(state.services));
    for (const std::string& name : EveryListFileName(candidate)) {
      if (before.count(NameKey(name)) != 0) continue;
      if (std::optional<std::string> replaced = boardFiles.Replaced(name, files.Resolve(name))) {
        return "Not allowed: list file " + name + " would replace the board's " + *replaced + ".";
      }
    }
  } catch (const RunError&) {
    // A file that cannot be read is told by name alone here; zentary checks again as it writes.
  }
  return {};
}

void RefuseBoardFileNames(InstallState& state, EntryScreen& entry) {
  OptionsRecord& o = state.options;
  std::set<const std::string*> names = {&o.AsciiExtension, &o.AnsiExtension};
  for (const ListSettings& list : o.Lists) names.insert(&list.FileName);
  for (const TripleSettings& triple : o.Triples) names.insert(&triple.FileName);
  for (EntryField& field : entry.fields) {
    if (field.kind != FieldKind::kText || names.count(field.text) == 0) continue;
    std::string* bound = field.text;
    field.refusal = [&state, bound](const std::string& typed) {
      return ListNameRefusal(state, *bound, typed);
    };
  }
}

}  // namespace zentary
