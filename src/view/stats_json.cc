#include "view/stats_json.h"

#include "view/history_json.h"
#include "view/json_text.h"

namespace zentary {

namespace {

std::string Key(std::string_view key) { return JsonKey(key); }
std::string ListKey(int id) { return kListRows[id].jsonKey; }
std::string CategoryKey(int k) { return kCategoryRows[k].jsonKey; }
std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string StatsJson(const BoardStats& stats) {
  std::string out = "{\n";
  out += "  " + Key("format") + std::to_string(kStatsFormat) + ",\n";
  out += "  " + Key("board") + JsonString(stats.boardName) + ",\n";
  out += "  " + Key("last_run") +
         (stats.lastRun ? "\"" + IsoTime(*stats.lastRun, stats.utcOffsetMinutes) + "\"" : "null") +
         ",\n";
  out += "  " + Key("point_weights") + "{";
  for (int k = 0; k < kCategoryCount; ++k) {
    out += (k ? ", " : "") + Key(CategoryKey(k)) + std::to_string(stats.weights[k]);
  }
  out += "},\n";
  out += "  " + Key("totals") + "{" + Key("users") + std::to_string(stats.userCount);
  for (int k = 0; k < kCategoryCount; ++k) {
    out += ", " + Key(CategoryKey(k)) + std::to_string(stats.totals[k]);
  }
  out += "},\n";
  out += "  " + Key("lists") + "[";
  for (std::size_t i = 0; i < stats.rankedLists.size(); ++i) {
    out += (i ? ", \"" : "\"") + ListKey(stats.rankedLists[i]) + "\"";
  }
  out += "],\n";
  out += "  " + Key("users") + "[";
  for (std::size_t i = 0; i < stats.users.size(); ++i) {
    const UserFigures& user = stats.users[i];
    out += i ? ",\n    {" : "\n    {";
    out += Key("name") + JsonString(user.name);
    out += ", " + Key("user_number") + std::to_string(user.userNumber);
    for (int k = 0; k < kCategoryCount; ++k) {
      out += ", " + Key(CategoryKey(k)) + std::to_string(user.counts[k]);
    }
    out += ", " + Key("points") + std::to_string(user.points);
    out += ", " + Key("include_in_stats") + Bool(user.include);
    out += ", " + Key("places") + "{";
    for (std::size_t j = 0; j < stats.rankedLists.size(); ++j) {
      const int place = user.places[stats.rankedLists[j]];
      out += (j ? ", " : "") + Key(ListKey(stats.rankedLists[j])) +
             (place ? std::to_string(place) : "null");
    }
    out += "}}";
  }
  out += stats.users.empty() ? "],\n" : "\n  ],\n";
  out += HistoryJsonMembers(stats.history);
  out += "}\n";
  return out;
}

}  // namespace zentary
