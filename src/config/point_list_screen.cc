/*
 * Edits the settings of the user lists, one row each, without the points column.
 */
#include "config/list_rows.h"
#include "config/menu_entries.h"
#include "config/option_screen_frame.h"

namespace zentary {

void PointListScreen(InstallState& state) {
  OptionScreenHelp(state);
  EntryScreen entry = NewOptionEntryScreen(state);
  state.screen.MoveCursor(6, 1);
  state.screen.Write("Item         Columns  Down  Number       File name");
  for (int i = kNewestUsers; i <= kAllUsers; ++i) {
    // Every second row is used, below the heading on row 6: list 10 lands on 2 * 10 - 6 = 14.
    AddListRow(entry, state.options, i, 2 * i - 6, i == kNewestUsers ? kMaxNewestUsers : 65535,
               false);
  }
  RunOptionScreen(state, entry);
}

}  // namespace zentary
