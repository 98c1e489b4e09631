#include "compiler/report_files.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "compiler/colours.h"
#include "compiler/list_layout.h"
#include "compiler/lists_due.h"
#include "compiler/single_list.h"
#include "compiler/triple_list.h"
#include "text/text.h"

namespace zentary {

namespace {

// A blank colour extension switches the colour files off; a set one is used as stored.
bool ColourFilesOn(const OptionsRecord& options) {
  return !TrimControls(options.AnsiExtension).empty();
}

}  // namespace

std::vector<std::string> ListFiles(const OptionsRecord& options, bool enabledOnly) {
  std::vector<std::string> extensions = {options.AsciiExtension};
  if (!enabledOnly || ColourFilesOn(options)) extensions.push_back(options.AnsiExtension);
  std::vector<std::string> names;
  auto add = [&](const std::string& baseName, int number) {
    if (enabledOnly && number == 0) return;
    for (const std::string& extension : extensions) {
      names.push_back(ListFileName(options, baseName, extension));
    }
  };
  for (const ListSettings& list : options.Lists) add(list.FileName, list.Number);
  for (const TripleSettings& triple : options.Triples) add(triple.FileName, triple.Number);
  return names;
}

bool ReportFilesAreDue(CompilerState& state) {
  if (ListsMarkedDue(state.services)) return true;
  FileSystem& files = state.services.files;
  // Without an options file only a missing list counts.
  std::int64_t optionsTime = std::numeric_limits<std::int64_t>::min();
  const std::string options = files.Resolve(kOptionsFileName);
  if (files.Kind(options) == FileKind::kRegular && files.ModifiedTime(options, &optionsTime) != 0) {
    return true;
  }
  for (const std::string& name : ListFiles(state.options, true)) {
    const std::string list = files.Resolve(name);
    std::int64_t listTime = 0;
    // A list of the same moment as the options counts as older: on a file system with a
    // coarse clock the save may have come after it.
    if (files.Kind(list) != FileKind::kRegular || files.ModifiedTime(list, &listTime) != 0 ||
        listTime <= optionsTime) {
      return true;
    }
  }
  return false;
}

void WriteReportFiles(CompilerState& state) {
  const OptionsRecord& options = state.options;
  const bool colourFiles = ColourFilesOn(options);
  for (int id = 0; id < kListCount; ++id) {
    if (options.Lists[id].Number == 0) continue;
    // Emptying the strings before every plain file keeps escape sequences out of it.
    ClearColours(state);
    WriteSingleList(state, id, options.AsciiExtension);
    if (colourFiles) {
      BuildColours(state);
      WriteSingleList(state, id, options.AnsiExtension);
    }
  }
  for (int t = 1; t <= kTripleCount; ++t) {
    ClearColours(state);
    if (options.Triples[t - 1].Number == 0) continue;
    WriteTripleList(state, t, options.AsciiExtension);
    if (colourFiles) {
      BuildColours(state);
      WriteTripleList(state, t, options.AnsiExtension);
    }
  }
}

}  // namespace zentary
