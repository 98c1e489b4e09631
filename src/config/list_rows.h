#pragma once
// The row of one single list on the category and point list screens.

#include "config/install_state.h"

namespace zentary {

// Adds the fields of list `listId` on `row`: its label as the prompt at column 1, Columns (2
// to 3) at 18, Down at 24, Number (0 to `maxNumber`) at 30, FileName at 42, and, when
// `withPoints`, Points at 60.
void AddListRow(EntryScreen& entry, OptionsRecord& options, int listId, int row, long maxNumber,
                bool withPoints);

}  // namespace zentary
