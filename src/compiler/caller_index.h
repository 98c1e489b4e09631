#pragma once
// Finds a caller's slot in the UserTable by name in constant time while a log is compiled,
// also on the threads that read the log while the tally adds callers.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "shared/user_table.h"

namespace zentary {

// For every name of 20 characters in the table (the tally's names are all 20 characters
// long), the first slot that holds it, as the search from slot 1 finds it. The tally keeps
// the slots as they are during a compile (the table is put in order at its end) and tells the
// index of every caller it appends.
class CallerIndex {
 public:
  // Room for the users of `users` and those the tally may add up to the table's capacity.
  explicit CallerIndex(const UserTable& users);

  // The first slot whose name is the 20 characters of `name`, or 0 when there is none. Safe
  // on any thread while Add runs on another.
  int Find(const char* name) const;
  // Slot `slot`, appended, holds the 20 characters of `name`, which Find did not find.
  void Add(const char* name, int slot);

 private:
  struct Name {
    char text[kUserNameLength];
  };
  static std::uint32_t Hash(const char* name);

  std::vector<Name> names_;  // by slot, sized once: the other threads read it
  // The hash of the name in the high half and the slot in the low half, or 0 for an empty
  // bucket: a probe compares hashes without going to the names.
  std::unique_ptr<std::atomic<std::uint64_t>[]> buckets_;
  std::size_t mask_ = 0;
};

}  // namespace zentary
