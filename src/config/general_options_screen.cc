#include "config/menu_entries.h"
#include "config/option_screen_frame.h"

namespace zentary {

void GeneralOptionsScreen(InstallState& state) {
  OptionScreenHelp(state);
  EntryScreen entry = NewOptionEntryScreen(state);
  OptionsRecord& o = state.options;
  AddTextField(entry, "Board name", 7, 1, 7, 30, 40, o.BoardName);
  AddTextField(entry, "FULL path for ACTIVITY LOG", 9, 1, 9, 30, 40, o.ActivityLogPath);
  AddTextField(entry, "FULL path for output", 11, 1, 11, 30, 40, o.OutputPath);
  AddTextField(entry, "FULL path for user data file", 13, 1, 13, 30, 40, o.UserFilePath);
  AddTextField(entry, "Name of user data file", 15, 1, 15, 30, 12, o.UserFileName);
  AddTextField(entry, "Extension for ASCII files", 17, 1, 17, 30, 3, o.AsciiExtension);
  AddTextField(entry, "Extension for ANSI files", 19, 1, 19, 30, 3, o.AnsiExtension);
  AddYesNoField(entry, "Count lists down to #1 ?", 21, 1, 21, 30, "", o.CountDown);
  RunOptionScreen(state, entry);
}

}  // namespace zentary
