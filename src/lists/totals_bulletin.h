#pragma once
// The board's totals as a bulletin: the seven counts of every period of the catalogue and of
// all time, and what they come to per call, in a box of 79 columns in the lists' colours.

#include <string>

#include "lists/list_appearance.h"
#include "shared/history.h"
#include "shared/output_file.h"
#include "shared/user_table.h"

namespace zentary {

// Writes the totals of the users of `table` that take part (as in every list) to `file`: the
// periods' from what the runs of `history` added as of day `today`, all time's from the
// table; titled with `boardName`, and with the strings of `appearance` at their places.
void WriteTotalsBulletin(OutputFile& file, const std::string& boardName, const UserTable& table,
                         const History& history, int today, const ListAppearance& appearance);

}  // namespace zentary
