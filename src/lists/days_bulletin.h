#pragma once
// The calls per day as a bulletin: a column of code page 437 blocks per day for the last days,
// with a scale of calls, the days of the month under the columns, and the total and the
// busiest day, in a box of 79 columns in the lists' colours.

#include "lists/list_appearance.h"
#include "shared/history.h"
#include "shared/output_file.h"
#include "shared/user_table.h"

namespace zentary {

// How many days the chart shows unless asked otherwise, and at most: a column each.
inline constexpr int kDefaultChartDays = 30;
inline constexpr int kMostChartDays = 68;

// Writes the calls of the users of `table` that take part (as in every list) per local day of
// the runs of `history` that compiled them, for the `days` days (1 to kMostChartDays) up to day
// `today`, to `file` with the strings of `appearance` at their places.
void WriteDaysBulletin(OutputFile& file, const UserTable& table, const History& history, int today,
                       int days, const ListAppearance& appearance);

}  // namespace zentary
