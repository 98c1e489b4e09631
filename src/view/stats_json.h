#pragma once
// The board's figures as data for scripts: stats.json, one UTF-8 JSON object.

#include <string>
#include <string_view>

#include "view/board_stats.h"

namespace zentary {

// The version of the object's layout, its "format" field; it grows by new keys only.
inline constexpr int kStatsFormat = 1;

// A code page 437 text as a JSON string, quotes included: UTF-8 of its glyphs, with '"', "\"
// and every control character escaped.
std::string JsonString(std::string_view cp437);

// The key of list `id` in the users' "places" ("callers", ..., "all_users").
const char* ListKey(int id);
// The key of Category `k` ("calls", ..., "security_violations").
const char* CategoryKey(int k);

// "2026-12-21T10:05:00+01:00": the local time and its distance from UTC.
std::string IsoTime(const DateTime& time, int utcOffsetMinutes);

// The whole object, ended by a line end: format, board, last_run (null without data),
// point_weights, totals, lists (the keys of the enabled lists) and users, one per line.
std::string StatsJson(const BoardStats& stats);

}  // namespace zentary
