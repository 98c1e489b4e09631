#pragma once
// Which users a list shows, in which order, and the number beside each; and a user's points.

#include <array>
#include <cstdint>
#include <vector>

#include "shared/options.h"
#include "shared/user_table.h"

namespace zentary {

inline constexpr int kMaxListCount = 1500;  // no list holds more users than the table
inline constexpr std::int32_t kMaxPoints = 2147483647;
inline constexpr std::int32_t kMinPoints = -2147483647;

// One place of a list: the UserTable slot shown (0 for an empty entry, negative for a newest
// user) and the number shown beside the name. The slot is 32-bit because a data file of more
// than 32767 records is loaded whole.
struct RankEntry {
  std::int32_t Slot = 0;
  std::int32_t Amount = 0;
};

// Places 1 to Count of a ranked list; place Count + 1 is working space and no part of it.
struct RankTable {
  int Count = 0;
  std::vector<RankEntry> Entries;  // index 0 unused, then places 1 to Count + 1

  RankEntry& operator[](int place) { return Entries[place]; }
  const RankEntry& operator[](int place) const { return Entries[place]; }
  // The number of entries shown: Count less the empty entries at its end.
  int EntryCount() const;
};

// The count a list of `id` can hold: `requested` limited to 1500, or to 40 newest users.
int ListCapacity(int id, int requested);

// The weight of each counted activity in a user's points: the Points options of lists 0 to 6.
std::array<std::int32_t, kCategoryCount> PointWeightsOf(const OptionsRecord& options);

// The user's points, the sum of each counter times its weight, computed in 64 bits and
// limited to -2147483647 .. 2147483647.
std::int32_t UserPoints(const UserStatRecord& user,
                        const std::array<std::int32_t, kCategoryCount>& weights);

// What a list is ranked from: the user table, the point weights, and the number of newest
// users that the read of the board user file made for this list put into the table's
// newest-users slots (slot -read holds the last record).
struct RankSource {
  const UserTable& users;
  const std::array<std::int32_t, kCategoryCount>& weights;
  int newestRead = 0;
};

// Ranks list `id` (0 to 10) into places 1 to `count` of `table` (count limited as by
// ListCapacity). The newest users fill as many places as were read, newest first; every other
// list ranks the included users of the table by its value, highest first, equal values in
// table order, and then drops the entries its rules exclude. Empty entries (slot 0, amount 0)
// fill the places that remain.
void RankUsers(const RankSource& source, int id, int count, RankTable& table);

}  // namespace zentary
