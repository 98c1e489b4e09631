#pragma once
// Finds a caller's slot in the UserTable by name in constant time while a log is compiled,
// also on the threads that read the log while the tally adds callers.

#include <atomic>
#include <cstdint>
#include <memory>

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
  // A name with its slot: a probe finds both in one place, as the names come to it in no order
  // and each bucket would wait again for its name.
  struct Bucket {
    char name[kUserNameLength];
    std::uint32_t hash;
    std::atomic<std::uint32_t> slot{0};  // 0 for an empty bucket; set after the rest
  };
  static std::uint32_t Hash(const char* name);

  std::unique_ptr<Bucket[]> buckets_;  // sized once: the other threads read it
  std::size_t mask_ = 0;
};

}  // namespace zentary
