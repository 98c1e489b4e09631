/*
 * Builds the entry screen for the board name, paths, file names, extensions and list direction,
 * with each field tied to its option. Below the fields it shows the further activity logs for
 * information, then RunOptionScreen takes over.
 */
#include "config/menu_entries.h"
#include "config/option_screen_frame.h"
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
  // The logs are drawn before the entry screen runs, so that they stand there during editing.
  ShowFurtherLogs(state);
  RunOptionScreen(state, entry);
}

}  // namespace zentary
