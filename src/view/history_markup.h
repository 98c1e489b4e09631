#pragma once
// The board over time on the site's index: this week's and this month's leaders, the calls
// per day of the last 90 days and per hour of the day as inline SVG bars (no script; each bar
// has its figure as a title, and the axes are labelled, so the charts read without colour),
// and the last callers.

#include <string>

#include "shared/options.h"
#include "view/board_history.h"

namespace zentary {

// The markup of the summary's part over time: a grid of sections of its own, after the
// summary's grid of totals and leaders.
std::string HistoryMarkup(const HistoryFigures& figures, const OptionsRecord& options);

// Its style rules, in the summary's colours.
std::string HistoryStyles(const OptionsRecord& options);

}  // namespace zentary
