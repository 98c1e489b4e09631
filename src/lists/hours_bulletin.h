#pragma once
// The calls by the hour of the day as a bulletin: one bar of code page 437 blocks per hour,
// with the hour and its figure, over the last 90 days, in a box of 79 columns in the lists'
// colours.

#include "lists/list_appearance.h"
#include "shared/history.h"
#include "shared/output_file.h"
#include "shared/user_table.h"

namespace zentary {

// Writes the calls of the users of `table` that take part (as in every list) by the local hour
// of the runs of `history` that compiled them, over the kRecentDays days up to day `today`,
// to `file` with the strings of `appearance` at their places.
void WriteHoursBulletin(OutputFile& file, const UserTable& table, const History& history, int today,
                        const ListAppearance& appearance);

}  // namespace zentary
