#pragma once
// Finds a caller's slot in the UserTable by name in constant time while the log is compiled.

#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/user_table.h"

namespace zentary {

// For every name in the table, the first slot (lowest number) that holds it, as the search
// from slot 1 would find it. It stays right as long as the table changes only as the tally
// changes it, and is told each change: an appended user (Added) and a caller that moved up
// past the users above it (MovedUp). A caller is always the first slot of its name and only
// ever moves up, so no later slot of a name ever gets above its first slot.
class CallerIndex {
 public:
  explicit CallerIndex(const UserTable& users);

  // The first slot whose name equals `name`, or 0 when there is none.
  int Find(const UserTable& users, std::string_view name) const;
  // Slot `slot`, the last one, was appended and holds a name that Find did not find.
  void Added(const UserTable& users, int slot);
  // The record of slot `from` now stands in slot `to` (below `from`), and the records of
  // slots `to` to `from` - 1 have moved one slot down.
  void MovedUp(int from, int to);

 private:
  // The names the tally looks up are 20 characters: a copy of each such name, compared without
  // going to the table; other names never match.
  struct FullName {
    bool full;
    char text[kUserNameLength];
  };

  static std::uint32_t Hash(std::string_view name);
  static FullName FullNameOf(std::string_view name);
  void Insert(std::int32_t id);

  // Every record has an id that stays with it when it moves; the buckets hold ids.
  std::vector<std::int32_t> idOfSlot_;
  std::vector<std::int32_t> slotOfId_;
  std::vector<std::uint32_t> hashOfId_;
  std::vector<FullName> nameOfId_;
  // The hash of the name in the high half and id + 1 in the low half, or 0 for an empty
  // bucket: a probe compares hashes without going to another array.
  std::vector<std::uint64_t> buckets_;
  std::size_t mask_ = 0;
  std::size_t indexed_ = 0;
};

}  // namespace zentary
