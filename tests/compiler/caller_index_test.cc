#include "compiler/caller_index.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>

namespace zentary {
namespace {

std::string Padded(const std::string& name) { return name + std::string(20 - name.size(), ' '); }

int FirstSlotNamed(const UserTable& users, const std::string& name) {
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    if (users[slot].Name == name) return slot;
  }
  return 0;
}

// Finding or appending as the tally does, every answer is that of the search from slot 1.
TEST(CallerIndexTest, FindsTheFirstSlotOfANameThroughAppends) {
  std::mt19937 random(11);
  auto randomName = [&] { return "CALLER " + std::to_string(random() % 300); };
  UserTable users;
  // A loaded table may hold a name more than once (only the first slot counts) and names
  // shorter than 20 characters, which no name of the log equals.
  for (int k = 0; k < 200; ++k) {
    UserStatRecord user;
    user.Name = random() % 4 == 0 ? randomName() : Padded(randomName());
    users.Append(user);
  }
  CallerIndex index(users);
  for (int round = 0; round < 20000; ++round) {
    const std::string name = Padded(randomName());
    int slot = index.Find(name.data());
    ASSERT_EQ(slot, FirstSlotNamed(users, name)) << name;
    if (slot == 0 && users.UserCount() < kUserCapacity) {
      UserStatRecord user;
      user.Name = name;
      users.Append(user);
      index.Add(name.data(), users.UserCount());
    }
  }
  EXPECT_EQ(index.Find(Padded("NOBODY").data()), 0);
}

// While one thread adds callers, another finds each of them either not yet or at its slot.
TEST(CallerIndexTest, FindsOnOtherThreadsWhileCallersAreAdded) {
  UserTable users;
  CallerIndex index(users);
  std::atomic<int> added{0};
  std::thread finder([&] {
    std::mt19937 random(3);
    while (added.load() < kUserCapacity) {
      const int k = 1 + static_cast<int>(random() % kUserCapacity);
      const int known = added.load();
      const int slot = index.Find(Padded("CALLER " + std::to_string(k)).data());
      // Added before the look-up began: found; otherwise found at its slot or not yet.
      ASSERT_TRUE(slot == k || (slot == 0 && k > known)) << k;
    }
  });
  for (int k = 1; k <= kUserCapacity; ++k) {
    index.Add(Padded("CALLER " + std::to_string(k)).data(), k);
    added.store(k);
  }
  finder.join();
}

}  // namespace
}  // namespace zentary
