#include "shared/period_figures.h"

#include <algorithm>

#include "shared/calendar.h"

namespace zentary {

DayRange PeriodDays(Period period, int today) { return PeriodRowOf(period).days(today); }

Participants::Participants(const UserTable& table) : table_(table) {
  // Slots are walked from last to first so that the lowest slot of a repeated name is stored last
  // and wins. The map keeps slot numbers and the class a reference, so the table must outlive this
  // object and must not be reordered meanwhile.
  for (int slot = table.UserCount(); slot >= 1; --slot) slots_[table[slot].Name] = slot;
}

int Participants::SlotOf(const std::string& name) const {
  const auto found = slots_.find(name);
  // The include flag is read at each lookup, not copied when the map is built.
  if (found == slots_.end() || !table_[found->second].Include) return 0;
  return found->second;
}

UserTable PeriodTable(const History& history, const UserTable& table, DayRange days) {
  const Participants participants(table);
  // Indexed by slot, with element 0 unused. The 64-bit sums are cut to 65535 only at the end.
  std::vector<std::array<std::uint64_t, kCategoryCount>> sums(
      static_cast<std::size_t>(table.UserCount()) + 1);
  for (const HistoryRun& run : history.runs) {
    if (!days.Holds(DayNumber(run.time.local))) continue;
    for (const CallerAdditions& caller : run.callers) {
      const int slot = participants.SlotOf(caller.name);
      if (slot == 0) continue;
      for (int k = 0; k < kCategoryCount; ++k)
        sums[static_cast<std::size_t>(slot)][k] += caller.counts[k];
    }
  }
  UserTable period;
  for (int slot = 1; slot <= table.UserCount(); ++slot) {
    UserStatRecord user = table[slot];
    // This order must match the order of caller.counts, calls first.
    std::uint16_t* counters[kCategoryCount] = {
        &user.Calls,       &user.Messages,     &user.Uploads,           &user.Downloads,
        &user.DoorsOpened, &user.CarrierDrops, &user.SecurityViolations};
    for (int k = 0; k < kCategoryCount; ++k) {
      *counters[k] = static_cast<std::uint16_t>(
          std::min<std::uint64_t>(sums[static_cast<std::size_t>(slot)][k], UINT16_MAX));
    }
    period.Append(std::move(user));
  }
  return period;
}

namespace {

int FirstRecentDay(const History& history, int today) {
  int first = today - (kRecentDays - 1);
  // Takes the front run as the oldest. With 90 days and today at 1000 the span starts at 911, or
  // at 950 if the first run was then.
  if (!history.runs.empty()) first = std::max(first, DayNumber(history.runs.front().time.local));
  return first;
}

}  // namespace

std::vector<DayFigures> RecentDays(const History& history, const Participants& participants,
                                   int today) {
  if (history.runs.empty()) return {};
  const int first = FirstRecentDay(history, today);
  std::vector<DayFigures> days;
  for (int day = first; day <= today; ++day) days.push_back(DayFigures{day, {}});
  for (const HistoryRun& run : history.runs) {
    const int day = DayNumber(run.time.local);
    // Keeps day - first inside the vector, which has one entry per day even where nothing ran.
    if (day < first || day > today) continue;
    DayFigures& figures = days[static_cast<std::size_t>(day - first)];
    for (const CallerAdditions& caller : run.callers) {
      if (participants.SlotOf(caller.name) == 0) continue;
      for (int k = 0; k < kCategoryCount; ++k) figures.counts[k] += caller.counts[k];
    }
  }
  return days;
}

std::array<std::uint64_t, 24> CallsByHour(const History& history, const Participants& participants,
                                          int today) {
  std::array<std::uint64_t, 24> hours{};
  const int first = FirstRecentDay(history, today);
  for (const HistoryRun& run : history.runs) {
    const int day = DayNumber(run.time.local);
    if (day < first || day > today) continue;
    for (const CallerAdditions& caller : run.callers) {
      // counts[0] is the calls; the hour is that of the run, not of the call itself.
      if (participants.SlotOf(caller.name) != 0) hours[run.time.local.hour] += caller.counts[0];
    }
  }
  return hours;
}

std::vector<LastCall> LastCallsShown(const History& history, const Participants& participants,
                                     std::size_t count) {
  std::vector<LastCall> shown;
  // New calls stand at the end of lastCalls, hence the reverse walk. Skipped callers do not use up
  // `count`.
  for (auto call = history.lastCalls.rbegin(); call != history.lastCalls.rend(); ++call) {
    if (shown.size() >= count) break;
    if (participants.SlotOf(call->name) != 0) shown.push_back(*call);
  }
  return shown;
}

}  // namespace zentary
