#pragma once
// The file of a triple list: three ranked lists side by side in one box.

#include <string>

#include "compiler/compiler_state.h"

namespace zentary {

// The column title of list `id` in a triple list: "TOP " and the list title, but "BEST USERS"
// and "WORST USERS" as they stand, and blank for a category outside 0 to 10.
std::string TripleColumnTitle(int id);

// Ranks the three lists of triple list `t` (1 to 3) and writes it to OutputPath + FileName +
// "." + extension (cut to 53 characters). A category outside 0 to 10 gives a column of empty
// entries. The file replaces the old one only when complete; a failure is the run-time error
// report.
void WriteTripleList(CompilerState& state, int t, const std::string& extension);

}  // namespace zentary
