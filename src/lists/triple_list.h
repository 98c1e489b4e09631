#pragma once
// The file of a triple list: three ranked lists side by side in one box.

#include <string>

#include "lists/list_appearance.h"
#include "lists/ranking.h"
#include "shared/options.h"
#include "shared/output_file.h"

namespace zentary {

// The column title of list `id` in a triple list: "TOP " and the list title, but "BEST USERS"
// and "WORST USERS" as they stand, and blank for a category outside 0 to 10.
std::string TripleColumnTitle(int id);

// Ranks the three lists of triple list `t` (1 to 3) of `options` from `source` and writes the
// list file's bytes to `file`, with the strings of `appearance` at their places. A category
// outside 0 to 10 gives a column of empty entries.
void WriteTripleList(OutputFile& file, const OptionsRecord& options, const RankSource& source,
                     int t, const ListAppearance& appearance);

}  // namespace zentary
