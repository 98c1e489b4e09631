#pragma once
// The file of one single list: a box with the title, the column headings and the ranked users
// in two or three columns, then the credit line and, under the point lists, the weights.

#include <string>

#include "compiler/compiler_state.h"

namespace zentary {

// The place shown in row `row` (1 to rows) and cell `cell` (1 to columns) of a grid of
// `columns` columns and `rows` rows: across the rows, or down the columns with `down`; with
// `countDown` the same grid turned half a turn (place 1 in the last row, rightmost cell).
int GridPlace(bool down, bool countDown, int columns, int rows, int row, int cell);

// Ranks list `id` and writes it to OutputPath + FileName + "." + extension (cut to 53
// characters), with the current ListAppearance strings at their places. The file replaces
// the old one only when it is complete; a failure is the run-time error report.
void WriteSingleList(CompilerState& state, int id, const std::string& extension);
// The same with `subject` after "TOP n " in the title in place of the board's name and the
// list's title.
void WriteSingleList(CompilerState& state, int id, const std::string& extension,
                     const std::string& subject);

}  // namespace zentary
