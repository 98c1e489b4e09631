#include <string>
#include <utility>

#include "config/menu_entries.h"
#include "config/option_screen_frame.h"
#include "config/prompts.h"
#include "platform/run_error.h"
#include "shared/log_list.h"

namespace zentary {

namespace {

// The further activity logs of a multi-node board, shown (not edited) on the free rows 23 and
// 24; nothing on a board without Zentary.NOD.
void ShowFurtherLogs(InstallState& state) {
  std::string names;
  try {
    std::optional<std::vector<std::string>> logs = ReadLogList(state.services);
    // No list file means no lines at all, while a file that names no logs is shown as "(none)".
    if (!logs) return;
    for (const std::string& log : *logs) names += (names.empty() ? "" : ", ") + log;
    if (names.empty()) names = "(none)";
  } catch (const RunError&) {
    // A list that cannot be read is told on the screen instead of ending it, so the options can
    // still be edited.
    names = "(Zentary.NOD cannot be read)";
  }
  // A longer text is cut to 77 characters plus three dots, which fills exactly 80 columns.
  if (names.size() > 80) names = names.substr(0, 77) + "...";
  const std::uint8_t attr = state.attributes.PromptAttr;
  state.screen.WriteAt("Further activity logs, from Zentary.NOD (edit that file by hand):", 23, 1,
                       attr);
  state.screen.WriteAt(names, 24, 1, attr);
}

// A directory field that names a file (the board's ACTIVITY.LOG typed into "FULL path for
// ACTIVITY LOG") would have every run look for the file inside that file and find nothing: said
// on rows 23 and 24 when the screen is left, once for each such field.
void WarnOfFilesNamedAsDirectories(InstallState& state) {
  const OptionsRecord& o = state.options;
  const std::pair<const char*, const std::string*> directories[] = {
      {"FULL path for ACTIVITY LOG", &o.ActivityLogPath},
      {"FULL path for output", &o.OutputPath},
      {"FULL path for user data file", &o.UserFilePath}};
  FileSystem& files = state.services.files;
  for (const auto& [prompt, directory] : directories) {
    const std::size_t end = directory->find_last_not_of("\\/");
    if (end == std::string::npos) continue;
    const std::string named = directory->substr(0, end + 1);
    if (files.Kind(files.Resolve(named)) != FileKind::kRegular) continue;
    const std::uint8_t attr = state.attributes.PromptAttr;
    std::string line = std::string(prompt) + " names a file, not a directory:";
    state.screen.WriteAt(line + std::string(80 - line.size(), ' '), 23, 1, attr);
    line = named.substr(0, 80);
    state.screen.WriteAt(line + std::string(80 - line.size(), ' '), 24, 1, attr);
    PressEnterPrompt(state);
  }
}

}  // namespace

void GeneralOptionsScreen(InstallState& state) {
  OptionScreenHelp(state);
  EntryScreen entry = NewOptionEntryScreen(state);
  OptionsRecord& o = state.options;
  AddTextField(entry, {"Board name", 7, 1, 7, 30}, 40, o.BoardName);
  AddTextField(entry, {"FULL path for ACTIVITY LOG", 9, 1, 9, 30}, 40, o.ActivityLogPath);
  AddTextField(entry, {"FULL path for output", 11, 1, 11, 30}, 40, o.OutputPath);
  AddTextField(entry, {"FULL path for user data file", 13, 1, 13, 30}, 40, o.UserFilePath);
  AddTextField(entry, {"Name of user data file", 15, 1, 15, 30}, 12, o.UserFileName);
  AddTextField(entry, {"Extension for ASCII files", 17, 1, 17, 30}, 3, o.AsciiExtension);
  AddTextField(entry, {"Extension for ANSI files", 19, 1, 19, 30}, 3, o.AnsiExtension);
  AddYesNoField(entry, {"Count lists down to #1 ?", 21, 1, 21, 30}, "", o.CountDown);
  ShowFurtherLogs(state);
  RunOptionScreen(state, entry);
  WarnOfFilesNamedAsDirectories(state);
}

}  // namespace zentary
