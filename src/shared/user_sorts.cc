/*
 * Sorts the user table in place with one Shell sort, ordered by a comparison that each public
 * function passes in. The calls order can be checked first, so that a table already in order costs
 * neither a sort nor a cleared screen.
 */
#include "shared/user_sorts.h"

#include <cstdint>
#include <utility>

namespace zentary {

namespace {

int NextGap(int gap) {
  if (gap < 5) return 1;
  // The bound keeps 5 * gap - 1 within 16 bits. From 40 users the gaps run 18, 8, 3, 1.
  if (gap < 6553) return static_cast<std::int16_t>(5 * gap - 1) / 11;
  return static_cast<int>(gap * 0.45454);
}

// `after(a, b)` is true when record a comes strictly after record b.
template <typename ComesAfter>
void ShellSortSlots(UserTable& table, int n, ComesAfter after) {
  int gap = n;
  do {
    gap = NextGap(gap);
    for (int i = gap + 1; i <= n; ++i) {
      UserStatRecord aside = std::move(table[i]);
      int j = i;
      // The strict comparison leaves equal records where they are, and j > gap keeps slot 0 out of
      // the sort. Users with equal calls end in an order that depends on the gaps.
      while (j > gap && after(table[j - gap], aside)) {
        table[j] = std::move(table[j - gap]);
        j -= gap;
      }
      table[j] = std::move(aside);
    }
  } while (gap != 1);
}

template <typename ComesAfter>
void ShellSort(Console& console, UserTable& table, int n, ComesAfter after) {
  console.ClearScreen();
  ShellSortSlots(table, n, after);
}

bool FewerCalls(const UserStatRecord& a, const UserStatRecord& b) { return a.Calls < b.Calls; }

bool OutOfCallsOrder(const UserTable& table) {
  for (int i = table.UserCount() - 1; i >= 1; --i) {
    if (table[i].Calls < table[i + 1].Calls) return true;
  }
  return false;
}

}  // namespace

void SortByCalls(Console& console, UserTable& table, int n) {
  ShellSort(console, table, n, FewerCalls);
}

void SortByCallsIfNeeded(Console& console, UserTable& table) {
  if (OutOfCallsOrder(table)) SortByCalls(console, table, table.UserCount());
}

void SortByCallsIfNeededQuietly(UserTable& table) {
  if (OutOfCallsOrder(table)) ShellSortSlots(table, table.UserCount(), FewerCalls);
}

void SortByName(Console& console, UserTable& table, int n) {
  ShellSort(console, table, n, [](const UserStatRecord& a, const UserStatRecord& b) {
    return a.Name.compare(b.Name) > 0;
  });
}

}  // namespace zentary
