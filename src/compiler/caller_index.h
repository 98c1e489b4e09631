#pragma once
// Finds a caller's slot in the UserTable by name in constant time while the log is compiled.

#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/user_table.h"

namespace zentary {

// For every name in the table, the first slot (lowest number) that holds it, as the linear
// search from slot 1 would find it. It stays right as long as the table changes only as the
// tally changes it, and is told so: an appended user (Added) and the exchange of a slot with
// the one above it (Exchanged). Such exchanges never move a name's first slot below a later
// slot of the same name, so the first slot stays the first.
class CallerIndex {
 public:
  explicit CallerIndex(const UserTable& users);

  // The first slot whose name equals `name`, or 0 when there is none.
  int Find(const UserTable& users, std::string_view name) const;
  // Slot `slot` (the last one) was appended and holds a name that Find did not find.
  void Added(const UserTable& users, int slot);
  // The records of slots `slot` and `slot` - 1 have just been exchanged.
  void Exchanged(int slot);

 private:
  static std::uint32_t Hash(std::string_view name);
  void Insert(int slot, std::uint32_t hash);
  void Grow();
  // The bucket that holds `slot`, whose name has `hash`; -1 when the slot is not indexed
  // (a later slot of a name held further up).
  std::size_t BucketOf(int slot, std::uint32_t hash) const;

  std::vector<std::uint32_t> slotHash_;  // the hash of each slot's name, by slot
  std::vector<std::int32_t> buckets_;    // a slot, or 0 for an empty bucket
  std::size_t mask_ = 0;
  std::size_t indexed_ = 0;
};

}  // namespace zentary
