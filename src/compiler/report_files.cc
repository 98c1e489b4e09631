#include "compiler/report_files.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "compiler/lists_due.h"
#include "lists/colours.h"
#include "lists/list_layout.h"
#include "lists/ranking.h"
#include "lists/single_list.h"
#include "lists/triple_list.h"
#include "platform/output_file.h"
#include "shared/board_user_file.h"
#include "text/text.h"

namespace zentary {

namespace {

// The newest users of the board user file for a newest-users list of `count` places, read into
// the table's newest-users slots; the number read. Every file that shows them reads them
// afresh, before the file is begun, so that a failed read leaves no list file begun.
int ReadNewestUsersFor(CompilerState& state, int count) {
  return ReadNewestUsers(state.services, state.options, state.users,
                         ListCapacity(kNewestUsers, count));
}

void WriteSingleListFile(CompilerState& state, int id, const std::string& extension,
                         const ListAppearance& appearance) {
  const ListSettings& list = state.options.Lists[id];
  RankSource source{state.users, state.PointWeights};
  if (id == kNewestUsers) source.newestRead = ReadNewestUsersFor(state, list.Number);
  const std::unique_ptr<OutputFile> file =
      BeginListFile(state, ListFileName(state.options, list.FileName, extension));
  if (!file) return;
  WriteSingleList(*file, state.options, source, id, appearance);
  file->Commit();
}

void WriteTripleListFile(CompilerState& state, int t, const std::string& extension,
                         const ListAppearance& appearance) {
  const TripleSettings& triple = state.options.Triples[t - 1];
  RankSource source{state.users, state.PointWeights};
  for (int id : triple.Categories) {
    if (id == kNewestUsers) source.newestRead = ReadNewestUsersFor(state, triple.Number);
  }
  const std::unique_ptr<OutputFile> file =
      BeginListFile(state, ListFileName(state.options, triple.FileName, extension));
  if (!file) return;
  WriteTripleList(*file, state.options, source, t, appearance);
  file->Commit();
}

}  // namespace

ListTargets& RunListTargets(CompilerState& state) {
  if (!state.listTargets) {
    state.listTargets =
        std::make_unique<ListTargets>(state.services, state.options, state.furtherLogNames);
  }
  return *state.listTargets;
}

std::unique_ptr<OutputFile> BeginListFile(CompilerState& state, const std::string& dosName) {
  return RunListTargets(state).Begin(dosName);
}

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
  const ListAppearance plain;
  const ListAppearance colour = ColourAppearance(options);
  for (int id = 0; id < kListCount; ++id) {
    if (options.Lists[id].Number == 0) continue;
    WriteSingleListFile(state, id, options.AsciiExtension, plain);
    if (colourFiles) WriteSingleListFile(state, id, options.AnsiExtension, colour);
  }
  for (int t = 1; t <= kTripleCount; ++t) {
    if (options.Triples[t - 1].Number == 0) continue;
    WriteTripleListFile(state, t, options.AsciiExtension, plain);
    if (colourFiles) WriteTripleListFile(state, t, options.AnsiExtension, colour);
  }
}

}  // namespace zentary
