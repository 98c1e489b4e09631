#pragma once
// What the history tells of the board over time, for the users that take part as in every
// list: those in the table and included in the statistics (matched by name, as the tally
// finds callers). A purged or excluded user leaves the figures at once; the history itself
// is not changed for it.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "shared/catalogue.h"
#include "shared/history.h"
#include "shared/user_table.h"

namespace zentary {

// How many days the figures per day go back, today included.
inline constexpr int kRecentDays = 90;

// The first and last day (day numbers) of the period that holds day `today`, as its row in
// the catalogue spans it.
DayRange PeriodDays(Period period, int today);

// The users of `table` that take part, found by name.
class Participants {
 public:
  explicit Participants(const UserTable& table);
  // The slot of the user of that name (the first, as the tally counts), 0 when the user is
  // not in the table or not included in the statistics.
  int SlotOf(const std::string& name) const;

 private:
  const UserTable& table_;
  std::unordered_map<std::string, int> slots_;
};

// `table` with every user's counts replaced by what the runs of the days in `days` added to
// them; order, names, user numbers and the include flags stay, so the list writers rank it
// as they rank the table. Counts beyond 65535 stay there.
UserTable PeriodTable(const History& history, const UserTable& table, DayRange days);

// The seven counts of the users that take part, per day.
struct DayFigures {
  int day = 0;
  std::array<std::uint64_t, kCategoryCount> counts{};
};
// Every day from the history's first day, at most kRecentDays back, to `today`, oldest first;
// none without a run.
std::vector<DayFigures> RecentDays(const History& history, const Participants& participants,
                                   int today);
// The calls of those days by the hour of the day of the runs that compiled them.
std::array<std::uint64_t, 24> CallsByHour(const History& history, const Participants& participants,
                                          int today);

// The last calls of the users that take part, newest first, at most `count`.
std::vector<LastCall> LastCallsShown(const History& history, const Participants& participants,
                                     std::size_t count);

}  // namespace zentary
