#include "lists/template_figures.h"

#include "shared/calendar.h"

namespace zentary {

BoardFigures::BoardFigures(BoardFiguresSource source)
    : source_(std::move(source)), participants_(source_.allTime.users) {}

std::optional<DateTime> BoardFigures::FirstDay(TemplatePeriod period) {
  if (period) return DateOfDay(PeriodDays(*period, source_.today).first);
  if (source_.history.runs.empty()) return {};
  return DateOfDay(DayNumber(source_.history.runs.front().time.local));
}

const UserTable& BoardFigures::TableOf(TemplatePeriod period) {
  if (!period) return source_.allTime.users;
  auto [table, added] = periodTables_.try_emplace(Index(period));
  if (added) {
    table->second =
        PeriodTable(source_.history, source_.allTime.users, PeriodDays(*period, source_.today));
  }
  return table->second;
}

std::optional<ListPlace> BoardFigures::Place(TemplatePeriod period, int listId, int place) {
  auto [ranked, added] = ranked_.try_emplace({Index(period), listId});
  RankTable& table = ranked->second;
  const UserTable& users = TableOf(period);
  if (added) {
    const RankSource source{users, source_.allTime.weights,
                            period ? 0 : source_.allTime.newestRead};
    RankUsers(source, listId, kMaxTemplatePlace, table);
  }
  if (place < 1 || place > table.EntryCount()) return {};
  const RankEntry& entry = table[place];
  if (entry.Slot == 0) return {};
  return ListPlace{users.Slot(entry.Slot).Name, entry.Amount};
}

std::optional<LastCall> BoardFigures::Last(int n) {
  if (!lastCalls_) {
    lastCalls_ =
        LastCallsShown(source_.history, participants_, static_cast<std::size_t>(kMaxTemplatePlace));
  }
  if (n < 1 || static_cast<std::size_t>(n) > lastCalls_->size()) return {};
  return (*lastCalls_)[static_cast<std::size_t>(n) - 1];
}

std::uint64_t BoardFigures::Total(TemplatePeriod period, int category) {
  const UserTable& users = TableOf(period);
  std::uint64_t total = 0;
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    // All time counts every user, as the totals of the JSON; a period the users that take part.
    if (period && !users[slot].Include) continue;
    total += CategoryCounter(users[slot], category);
  }
  return total;
}

}  // namespace zentary
