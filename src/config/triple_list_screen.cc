/*
 * Edits the triple lists in two blocks of one entry screen: number and file name of each triple
 * above, its three categories below. The fields are bound to state.options, which RunOptionScreen
 * saves on Ctrl-Enter.
 */
#include <string>

#include "config/list_labels.h"
#include "config/menu_entries.h"
#include "config/option_screen_frame.h"

namespace zentary {

void TripleListScreen(InstallState& state) {
  OptionScreenHelp(state);
  state.screen.WriteLine("Use \"+\" and \"-\" keys to change triple list categories.");
  EntryScreen entry = NewOptionEntryScreen(state);
  state.screen.MoveCursor(6, 1);
  state.screen.Write("Item            Number         File name");
  for (int j = 1; j <= kTripleCount; ++j) {
    TripleSettings& triple = state.options.Triples[static_cast<std::size_t>(j - 1)];
    int row = 2 * j + 6;
    AddUnsignedField(entry, {"Triple list " + std::to_string(j), row, 1, row, 18}, "99999", 0,
                     65535, triple.Number);
    AddTextField(entry, {"", row, 1, row, 32}, 8, triple.FileName);
  }
  // A second pass keeps the category fields together, after the number and name fields; triple 1
  // has row 8 above and row 21 here.
  for (int j = 1; j <= kTripleCount; ++j) {
    TripleSettings& triple = state.options.Triples[static_cast<std::size_t>(j - 1)];
    int row = 2 * j + 19;
    // Labels have at most 15 characters, so columns 18 apart leave three blanks between them.
    const int columns[] = {26, 44, 62};
    for (int k = 0; k < 3; ++k) {
      AddChoiceField(entry,
                     {k == 0 ? "Triple list " + std::to_string(j) + " categories" : "", row, 1, row,
                      columns[k]},
                     15, CycleCategory, triple.Categories[static_cast<std::size_t>(k)]);
    }
  }
  RunOptionScreen(state, entry);
}

}  // namespace zentary
