#pragma once
// The file of one single list: a box with the title, the column headings and the ranked users
// in two or three columns, then the credit line and, under the point lists, the weights.

#include <string>

#include "lists/list_appearance.h"
#include "lists/ranking.h"
#include "shared/options.h"
#include "shared/output_file.h"

namespace zentary {

// True when the file of a single list shows its users: in two or three columns. With any other
// Columns value the file holds the credit line (and a point list's legend) alone.
inline bool ListShowsUsers(const ListSettings& list) {
  return list.Columns == 2 || list.Columns == 3;
}

// The place shown in row `row` (1 to rows) and cell `cell` (1 to columns) of a grid of
// `columns` columns and `rows` rows: across the rows, or down the columns with `down`; with
// `countDown` the same grid turned half a turn (place 1 in the last row, rightmost cell).
int GridPlace(bool down, bool countDown, int columns, int rows, int row, int cell);

// Ranks single list `id` of `options` from `source` and writes the list file's bytes to
// `file`, with the strings of `appearance` at their places.
void WriteSingleList(OutputFile& file, const OptionsRecord& options, const RankSource& source,
                     int id, const ListAppearance& appearance);
// The same with `subject` after "TOP n " in the title in place of the board's name and the
// list's title.
void WriteSingleList(OutputFile& file, const OptionsRecord& options, const RankSource& source,
                     int id, const ListAppearance& appearance, const std::string& subject);

}  // namespace zentary
