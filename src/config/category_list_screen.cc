/*
 * Builds an entry screen with a row of list options for each category and runs it.
 */
#include "config/list_rows.h"
#include "config/menu_entries.h"
#include "config/option_screen_frame.h"

namespace zentary {

void CategoryListScreen(InstallState& state) {
  OptionScreenHelp(state);
  EntryScreen entry = NewOptionEntryScreen(state);
  state.screen.MoveCursor(6, 1);
  state.screen.Write("Item         Columns  Down  Number       File name         Points");
  for (int i = 0; i < kCategoryCount; ++i) {
    // Rows are two apart from row 8, so category 3 stands on row 14.
    AddListRow(entry, state.options, i, 8 + 2 * i, 65535, true);
  }
  RunOptionScreen(state, entry);
}

}  // namespace zentary
