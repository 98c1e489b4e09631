#pragma once
// The board's figures as data for scripts: stats.json, one UTF-8 JSON object.

#include <string>

#include "view/board_stats.h"
#include "view/json_text.h"

namespace zentary {

// The version of the object's layout, its "format" field; it grows by new keys only.
inline constexpr int kStatsFormat = 1;

// The whole object, ended by a line end: format, board, last_run (null without data),
// point_weights, totals, lists (the keys of the enabled lists) and users, one per line.
std::string StatsJson(const BoardStats& stats);

}  // namespace zentary
