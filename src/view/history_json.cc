#include "view/history_json.h"

#include <cstdio>

#include "shared/calendar.h"
#include "view/json_text.h"

namespace zentary {

namespace {

std::string Key(std::string_view key) { return JsonKey(key); }
std::string ListKey(int id) { return kListRows[id].jsonKey; }
std::string CategoryKey(int k) { return kCategoryRows[k].jsonKey; }

std::string Date(const DateTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// A template so that a period's totals and a day's counts can share it, whatever their element
// types. The braces are left to the caller, which lets a day put its date in front of the counts
// in the same object.
template <typename Counts>
std::string CountMembers(const Counts& counts) {
  std::string out;
  for (int k = 0; k < kCategoryCount; ++k) {
    out += std::string(k ? ", " : "") + Key(CategoryKey(k)) + std::to_string(counts[k]);
  }
  return out;
}

std::string PeriodObject(const PeriodFigures& period) {
  std::string out = std::string("{") + Key("since") + "\"" + Date(period.since) + "\", " +
                    Key("totals") + "{" + CountMembers(period.totals) + "}, " + Key("leaders") +
                    "{";
  // A list without leaders keeps its key with an empty array, so a reader finds the same keys in
  // every period.
  for (std::size_t i = 0; i < period.lists.size(); ++i) {
    const PeriodLeaders& list = period.lists[i];
    out += std::string(i ? ", " : "") + Key(ListKey(list.id)) + "[";
    for (std::size_t j = 0; j < list.leaders.size(); ++j) {
      const PeriodLeader& leader = list.leaders[j];
      out += std::string(j ? ", {" : "{") + Key("name") + JsonString(leader.name) + ", " +
             Key("user_number") + std::to_string(leader.userNumber) + ", " + Key("count") +
             std::to_string(leader.count) + "}";
    }
    out += "]";
  }
  return out + "}}";
}

// The member carrier_drop is the reverse of endedNormally: a call that ended normally gives false.
std::string LastCallObject(const ShownCall& shown) {
  const LastCall& call = shown.call;
  return std::string("{") + Key("name") + JsonString(shown.name) + ", " + Key("user_number") +
         std::to_string(call.userNumber) + ", " + Key("log") + JsonString(call.log) + ", " +
         Key("compiled") + "\"" + IsoTime(call.compiled.local, call.compiled.utcOffsetMinutes) +
         "\", " + Key("messages") + std::to_string(call.messages) + ", " + Key("uploads") +
         std::to_string(call.uploads) + ", " + Key("downloads") + std::to_string(call.downloads) +
         ", " + Key("doors_opened") + std::to_string(call.doorsOpened) + ", " +
         Key("security_violations") + std::to_string(call.securityViolations) + ", " +
         Key("carrier_drop") + (call.endedNormally ? "false" : "true") + "}";
}

// `items` one per line as a JSON array, "[]" without any.
template <typename Items, typename Format>
std::string Lines(const Items& items, Format format) {
  if (items.empty()) return "[]";
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += std::string(i ? ",\n    " : "\n    ") + format(items[i]);
  }
  return out + "\n  ]";
}

}  // namespace

std::string HistoryJsonMembers(const HistoryFigures& figures) {
  std::string out = "  " + Key("periods") + "{";
  for (int p = 0; p < kPeriodCount; ++p) {
    out += std::string(p ? ",\n    " : "\n    ") + Key(kPeriodRows[p].jsonKey) +
           PeriodObject(figures.periods[p]);
  }
  out += "\n  },\n";
  out += "  " + Key("days") +
         Lines(figures.days,
               [](const DayFigures& day) {
                 return std::string("{") + Key("date") + "\"" + Date(DateOfDay(day.day)) + "\", " +
                        CountMembers(day.counts) + "}";
               }) +
         ",\n";
  out += "  " + Key("last_calls") + Lines(figures.lastCalls, LastCallObject) + "\n";
  return out;
}

}  // namespace zentary
