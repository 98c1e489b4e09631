#include "lists/ranking.h"

#include <algorithm>

namespace zentary {

namespace {

bool IsEmpty(const RankEntry& entry) { return entry.Slot == 0; }

void RankNewestUsers(const RankSource& source, int count, RankTable& table) {
  const int read = std::clamp(source.newestRead, 0, count);
  // The list begins with the users read, newest first (slot -read holds the last record).
  for (int i = 1; i <= read; ++i) {
    int slot = -(read + 1 - i);
    table[i] = RankEntry{slot, source.users.Slot(slot).Calls};
  }
  for (int i = read + 1; i <= count + 1; ++i) table[i] = RankEntry{};
}

}  // namespace

int RankTable::EntryCount() const {
  int n = Count;
  while (n > 0 && IsEmpty(Entries[n])) --n;
  return n;
}

int ListCapacity(int id, int requested) {
  int limit = id == kNewestUsers ? kMaxNewestUsers : kMaxListCount;
  return std::clamp(requested, 0, limit);
}

std::array<std::int32_t, kCategoryCount> PointWeightsOf(const OptionsRecord& options) {
  std::array<std::int32_t, kCategoryCount> weights{};
  for (int k = 0; k < kCategoryCount; ++k) weights[k] = options.Lists[k].Points;
  return weights;
}

std::int32_t UserPoints(const UserStatRecord& user,
                        const std::array<std::int32_t, kCategoryCount>& weights) {
  std::int64_t points = 0;
  for (int k = 0; k < kCategoryCount; ++k) {
    points += CategoryCounter(user, k) * static_cast<std::int64_t>(weights[k]);
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(points, kMinPoints, kMaxPoints));
}

void RankUsers(const RankSource& source, int id, int count, RankTable& table) {
  count = ListCapacity(id, count);
  table.Count = count;
  table.Entries.assign(static_cast<std::size_t>(count) + 2, RankEntry{});
  if (id == kNewestUsers) {
    RankNewestUsers(source, count, table);
    return;
  }

  // Each included user would be inserted into places 1 to count + 1 from below, moving up past
  // every entry of a strictly smaller amount: the places end up holding the `count` highest
  // values, equal values in the order of visiting (table order). The ranking starts below
  // every value it can meet, so that a user at the lower limit of the points ranks as well. A
  // partial sort by (value descending, slot ascending) gives exactly those places, in
  // O(users * log count) instead of O(users * count).
  std::vector<RankEntry> candidates;
  const UserTable& users = source.users;
  candidates.reserve(static_cast<std::size_t>(users.UserCount()));
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    const UserStatRecord& user = users.Slot(slot);
    if (!user.Include) continue;
    std::int64_t value;
    if (id < kCategoryCount) {
      value = CategoryCounter(user, id);
    } else {
      value = UserPoints(user, source.weights);
      if (id == kWorstUsers) value = -value;  // points are limited, so this cannot overflow
    }
    candidates.push_back(RankEntry{slot, static_cast<std::int32_t>(value)});
  }
  auto better = [](const RankEntry& a, const RankEntry& b) {
    return a.Amount != b.Amount ? a.Amount > b.Amount : a.Slot < b.Slot;
  };
  std::size_t placed = std::min(candidates.size(), static_cast<std::size_t>(count));
  std::partial_sort(candidates.begin(), candidates.begin() + placed, candidates.end(), better);
  std::copy_n(candidates.begin(), placed, table.Entries.begin() + 1);

  for (int i = 1; i <= count; ++i) {
    RankEntry& entry = table[i];
    if (IsEmpty(entry)) entry.Amount = 0;
    if (id == kWorstUsers) {
      entry.Amount = -entry.Amount;  // back to the points
      if (entry.Amount > 0) entry = RankEntry{};
    } else if (id != kAllUsers && entry.Amount <= 0) {
      entry = RankEntry{};
    }
  }
}

}  // namespace zentary
