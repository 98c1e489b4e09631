#include "compiler/caller_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

namespace zentary {
namespace {

int FirstSlotNamed(const UserTable& users, const std::string& name) {
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    if (users[slot].Name == name) return slot;
  }
  return 0;
}

// Drives a table the way the tally does (find or append, then move up) and
// checks every answer of the index against the search from slot 1.
TEST(CallerIndexTest, FindsTheFirstSlotOfANameThroughAppendsAndExchanges) {
  std::mt19937 random(11);
  auto randomName = [&] {
    std::string name = "CALLER " + std::to_string(random() % 300);
    if (random() % 4 == 0) return name;  // some names as a loaded data file may hold them
    return name + std::string(20 - name.size(), ' ');
  };
  UserTable users;
  // A loaded table may hold the same name more than once; only the first slot counts.
  for (int k = 0; k < 200; ++k) {
    UserStatRecord user;
    user.Name = randomName();
    user.Calls = static_cast<std::uint16_t>(random() % 5);
    users.Append(user);
  }
  CallerIndex index(users);
  for (int round = 0; round < 20000; ++round) {
    std::string name = randomName();
    int slot = index.Find(users, name);
    ASSERT_EQ(slot, FirstSlotNamed(users, name)) << name;
    if (slot == 0) {
      if (users.UserCount() >= kUserCapacity) continue;
      UserStatRecord user;
      user.Name = name;
      users.Append(user);
      slot = users.UserCount();
      index.Added(users, slot);
    }
    // The caller moves up past any number of users, as the calls of the table take it.
    int place = std::max(1, slot - static_cast<int>(random() % 8));
    for (int k = slot; k > place; --k) std::swap(users[k], users[k - 1]);
    if (place < slot) index.MovedUp(slot, place);
  }
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    EXPECT_EQ(index.Find(users, users[slot].Name), FirstSlotNamed(users, users[slot].Name));
  }
  EXPECT_EQ(index.Find(users, "NOBODY"), 0);
}

}  // namespace
}  // namespace zentary
