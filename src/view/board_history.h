#pragma once
// The board over time for zentview: the leaders and totals of each period of the catalogue,
// the calls per day and per hour, and the last callers, from the history beside the data file
// and the table as loaded (the users that take part as in every list).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"
#include "shared/history.h"
#include "shared/options.h"
#include "shared/period_figures.h"
#include "shared/user_table.h"

namespace zentary {

struct PeriodLeader {
  std::string name;  // as the lists show it
  std::uint16_t userNumber = 0;
  std::int32_t count = 0;
};

struct PeriodLeaders {
  int id = 0;  // a ListId
  std::vector<PeriodLeader> leaders;
};

struct PeriodFigures {
  Period period = Period::kToday;
  DateTime since;  // the period's first day
  std::array<std::uint64_t, kCategoryCount> totals{};
  std::vector<PeriodLeaders> lists;  // the lists of `listIds`, in that order
};

struct ShownCall {
  LastCall call;
  std::string name;  // as the lists show it
};

struct HistoryFigures {
  std::array<PeriodFigures, kPeriodCount> periods;
  std::vector<DayFigures> days;  // oldest first
  std::array<std::uint64_t, 24> hours{};
  std::vector<ShownCall> lastCalls;  // newest first
};

// The history's name beside the data file `dataFile`.
std::string HistoryFileBeside(const std::string& dataFile);

// Reads the history file `historyFile` for a reader: missing, unreadable or damaged, it is
// an empty history, and `*problem` says what was wrong (empty when nothing was).
History ReadHistoryForView(Services& services, const std::string& historyFile,
                           std::string* problem);

// The figures of `history` as of `today` (a day number) for the users of `table` (in the
// order zentary ranks them) under `options`, with at most `leaderCount` leaders per list of
// `listIds` (activity lists and the best users).
HistoryFigures GatherHistoryFigures(const OptionsRecord& options, const UserTable& table,
                                    const History& history, int today,
                                    const std::vector<int>& listIds, int leaderCount);

}  // namespace zentary
