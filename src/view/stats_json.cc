/*
 * Builds the JSON object by appending to one string, member after member, with the commas placed
 * by hand. StatsJson drives it: Key quotes the member names, JsonString escapes code page 437 text
 * and IsoTime formats the last run. Category and list names come from two tables read by index.
 * Key escapes nothing, so the names in those tables must stay free of quotes and backslashes.
 */
#include "view/stats_json.h"

#include <cstdio>

#include "text/cp437.h"
#include "view/history_json.h"

namespace zentary {

namespace {

// The position is the list id, so the order here must follow the ids.
constexpr const char* kListKeys[kListCount] = {
    "callers",    "posters",          "uploaders",          "downloaders",
    "door_users", "carrier_droppers", "security_violators", "newest_users",
    "best_users", "worst_users",      "all_users"};
constexpr const char* kCategoryKeys[kCategoryCount] = {
    "calls",         "messages",           "uploads", "downloads", "doors_opened",
    "carrier_drops", "security_violations"};

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string(key) when optimising.
std::string Key(std::string_view key) {
  std::string text(1, '"');
  text += key;
  text += "\": ";
  return text;
}

std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string JsonString(std::string_view cp437) {
  std::string out = "\"";
  for (char ch : cp437) {
    // Taken as unsigned, since a signed char above 0x7F would be negative and pass for a control
    // character.
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      AppendGlyphUtf8(out, byte);
    }
  }
  return out + "\"";
}

// No range check here or in CategoryKey: the index must lie inside its table.
const char* ListKey(int id) { return kListKeys[id]; }
const char* CategoryKey(int k) { return kCategoryKeys[k]; }

std::string IsoTime(const DateTime& time, int utcOffsetMinutes) {
  // The sign is printed apart from the digits: -90 gives 90, then 90 / 60 and 90 % 60, so
  // "-01:30". Dividing -90 itself would put a minus on both parts.
  const int offset = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", time.year,
                time.month, time.day, time.hour, time.minute, time.second,
                utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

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
    out += (i ? ", \"" : "\"") + std::string(ListKey(stats.rankedLists[i])) + "\"";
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
      // Place 0 stands for no place in that list and is written as null, so the key is present for
      // every enabled list.
      const int place = user.places[stats.rankedLists[j]];
      out += (j ? ", " : "") + Key(ListKey(stats.rankedLists[j])) +
             (place ? std::to_string(place) : "null");
    }
    out += "}}";
  }
  // Without users the array closes on its own line as "[]"; otherwise the bracket goes below the
  // last user.
  out += stats.users.empty() ? "],\n" : "\n  ],\n";
  // The text above ends in a comma and the brace follows directly, so these members must supply at
  // least one and end without a comma.
  out += HistoryJsonMembers(stats.history);
  out += "}\n";
  return out;
}

}  // namespace zentary
