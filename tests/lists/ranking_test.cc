/*
 * Checks who gets which place on a ranked list, and with what amount. The fixture holds a user
 * table and weights; ranking fills a RankTable whose entries refer back to users by slot, and the
 * tests turn these into names and amounts. Hand-made tables pin ties, exclusions and limits, while
 * random tables are compared with a simple insertion ranking written here. The newest users take
 * another path: they are read from the board's user file instead of the table.
 */
#include "lists/ranking.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/list_fixture.h"

namespace zentary::testing {
namespace {

// The places of a ranked list as (name, amount) pairs, places 1 to count.
using PlaceList = std::vector<std::pair<std::string, std::int32_t>>;

// Walks Count places rather than EntryCount(), so free places show up as {"", 0}. Their name is
// looked up through slot 0, which therefore has to stay nameless.
PlaceList Places(const ListFixture& f, const RankTable& table) {
  PlaceList places;
  for (int i = 1; i <= table.Count; ++i) {
    places.emplace_back(f.users.Slot(table[i].Slot).Name, table[i].Amount);
  }
  return places;
}

TEST(UserPointsTest, WeightedSumIn64BitsLimitedTo32) {
  ListFixture f;
  f.AddUser("A", {.messages = 10, .downloads = 4});
  EXPECT_EQ(f.Points(1), 10);  // 10 x 3 + 4 x -5
  f.AddUser("B", {.calls = 65535, .messages = 65535, .uploads = 65535});
  f.AddUser("C", {.downloads = 65535, .drops = 65535, .violations = 65535});
  f.Weights({1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(f.Points(2), 65535);
  // Each single product still fits in 32 bits (65535 x 32767 = 2147385345), but the sum of three
  // does not, so the limit has to be applied to a wider sum. The lower limit is one above the
  // smallest 32-bit value, which lets it be negated without overflow.
  f.Weights({32767, 32767, 32767, -32768, 0, -32768, -32768});
  EXPECT_EQ(f.Points(2), 2147483647);   // 6442254135 without the limit
  EXPECT_EQ(f.Points(3), -2147483647);  // -6442647360 without the limit
  f.Weights({-4, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(f.Points(2), -262140);  // a negative weight stays negative
}

// Five included users and one excluded one, in table (calls) order.
struct RankingTest : ::testing::Test {
  ListFixture f;
  RankTable table;
  void SetUp() override {
    // With the default weights ANN has 9 x 1 + 2 x 3 - 1 x 5 = 10 points and BOB 7 - 3 x 5 - 2 x 2
    // = -12.
    f.AddUser("ANN", {.calls = 9, .messages = 2, .uploads = 0, .downloads = 1});  // 10
    f.AddUser("BOB", {.calls = 7, .messages = 0, .downloads = 3, .drops = 2});    // -12
    f.AddUser("CID", {.calls = 7, .messages = 2, .downloads = 1});                // 8
    f.AddUser("HID", {.calls = 6, .messages = 9, .uploads = 9}, false);           // excluded
    f.AddUser("DEE", {.calls = 2, .downloads = 1, .violations = 0});              // -3
    f.AddUser("EVE", {.calls = 0, .messages = 0});                                // 0
  }
  // Ranks into the shared table, so a test can look at table itself after the call.
  PlaceList Rank(int id, int count) {
    f.Rank(id, count, table);
    return Places(f, table);
  }
};

TEST_F(RankingTest, OrderTiesAndWhoIsKeptPerList) {
  struct Case {
    int id;
    int count;
    PlaceList places;
  };
  const std::vector<Case> cases = {
      // Equal calls: the lower slot (BOB) first; EVE's 0 calls are no place.
      {kCallers, 6, {{"ANN", 9}, {"BOB", 7}, {"CID", 7}, {"DEE", 2}, {"", 0}, {"", 0}}},
      {kCallers, 2, {{"ANN", 9}, {"BOB", 7}}},
      {kPosters, 3, {{"ANN", 2}, {"CID", 2}, {"", 0}}},
      // Nobody uploaded (HID is excluded): only empty entries, however many places are free.
      {kUploaders, 3, {{"", 0}, {"", 0}, {"", 0}}},
      {kDownloaders, 3, {{"BOB", 3}, {"ANN", 1}, {"CID", 1}}},
      {kCarrierDroppers, 2, {{"BOB", 2}, {"", 0}}},
      // Points: only positive ones on the best users.
      {kBestUsers, 4, {{"ANN", 10}, {"CID", 8}, {"", 0}, {"", 0}}},
      // Lowest first, shown as the points; 0 is kept, positive points are not.
      {kWorstUsers, 5, {{"BOB", -12}, {"DEE", -3}, {"EVE", 0}, {"", 0}, {"", 0}}},
      {kWorstUsers, 2, {{"BOB", -12}, {"DEE", -3}}},
      // Everyone included, whatever the points.
      {kAllUsers, 6, {{"ANN", 10}, {"CID", 8}, {"EVE", 0}, {"DEE", -3}, {"BOB", -12}, {"", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "list " << c.id << " count " << c.count);
    // Also proves that nothing stays from the case before, as the same table is filled again with
    // another count.
    EXPECT_EQ(Rank(c.id, c.count), c.places);
    EXPECT_EQ(table.Count, c.count);
  }
}

TEST_F(RankingTest, EqualNegativePointsKeepTableOrderOnWorstUsers) {
  // DEE is in slot 5 because the excluded HID still takes up slot 4.
  f.users.Slot(5).Downloads = 3;  // DEE: 2 - 15 = -13
  f.users.Slot(5).Calls = 2;
  f.AddUser("FAY", {.calls = 2, .downloads = 3});  // -13 too, in a higher slot
  EXPECT_EQ(Rank(kWorstUsers, 3), (PlaceList{{"DEE", -13}, {"FAY", -13}, {"BOB", -12}}));
}

TEST_F(RankingTest, EntryCountStepsBackOverEmptyEntries) {
  // Count is 30 here, yet only the four users with calls are entries; EVE with 0 calls is not.
  Rank(kCallers, 30);
  EXPECT_EQ(table.EntryCount(), 4);
  Rank(kUploaders, 30);
  EXPECT_EQ(table.EntryCount(), 0);
}

TEST(RankingLimitsTest, CountsAreLimitedAndAnEmptyTableRanksNobody) {
  ListFixture f;
  RankTable table;
  for (int id = 0; id < kListCount; ++id) {
    // This list does not come from the user table but from a file on disk.
    if (id == kNewestUsers) continue;
    f.Rank(id, 30, table);
    EXPECT_EQ(table.EntryCount(), 0) << id;
  }
  f.Rank(kAllUsers, 40000, table);
  EXPECT_EQ(table.Count, 1500);
  EXPECT_EQ(ListCapacity(kNewestUsers, 100), 40);
  EXPECT_EQ(ListCapacity(kCallers, 1501), 1500);
}

TEST(RankingLimitsTest, TableOfMoreThan32767UsersLoadedWhole) {
  ListFixture f;
  // The 39999 users with one call tie, so slot 1 takes place 2. Slot 40000 can win only if slots
  // are not held in 16 signed bits.
  for (int u = 1; u <= 40000; ++u) f.AddUser("", {.calls = 1});
  f.users.Slot(40000).Name = "LAST";
  f.users.Slot(40000).Calls = 2;
  RankTable table;
  f.Rank(kCallers, 2, table);
  EXPECT_EQ(table[1].Slot, 40000);
  EXPECT_EQ(table[2].Slot, 1);
}

// The ranking as an insertion into count + 1 places, done the slow way, for comparison. The
// places start below every value: an empty place gives way to any user.
RankTable InsertionRanking(const ListFixture& f, int id, int count) {
  RankTable t;
  t.Count = count;
  // Index 0 is unused, 1 to count are the places, and count + 1 catches whoever drops off the end.
  t.Entries.assign(count + 2, RankEntry{});
  for (int slot = 1; slot <= f.users.UserCount(); ++slot) {
    const UserStatRecord& u = f.users.Slot(slot);
    if (!u.Include) continue;
    // The order must match the list ids, because the id of a category list is the index here.
    const std::int64_t counters[] = {
        u.Calls,       u.Messages,     u.Uploads,           u.Downloads,
        u.DoorsOpened, u.CarrierDrops, u.SecurityViolations};
    std::int32_t value = id < kCategoryCount ? static_cast<std::int32_t>(counters[id])
                                             : f.Points(slot);
    // Negated, the lowest points become the highest value, so one descending insertion serves both
    // directions.
    if (id == kWorstUsers) value = -value;
    int j = count + 1;
    // The strict comparison leaves equal values in slot order. The slot test is needed for
    // negative values, which would otherwise stop below an empty place with amount 0.
    while (j > 1 && (t[j - 1].Slot == 0 || t[j - 1].Amount < value)) {
      t[j] = t[j - 1];
      --j;
    }
    t[j] = RankEntry{slot, value};
  }
  // Users who do not belong on the list are removed after sorting. They stand behind those who do,
  // so clearing them leaves no gap: on the worst users 10 points were sorted as -10, turn back
  // into 10 and are cleared.
  for (int i = 1; i <= count; ++i) {
    RankEntry& e = t[i];
    if (e.Slot == 0) e.Amount = 0;
    if (id == kWorstUsers) {
      e.Amount = -e.Amount;
      if (e.Amount > 0) e = RankEntry{};
    }
    if ((id < kCategoryCount || id == kBestUsers) && e.Amount <= 0) e = RankEntry{};
  }
  return t;
}

TEST(RankingEquivalenceTest, SamePlacesAsInsertionOnRandomTables) {
  // A fixed seed, so that a failure comes back on the next run of the same program.
  std::mt19937 random(1991);
  for (int round = 0; round < 40; ++round) {
    ListFixture f;
    // The last ten rounds may have up to 1500 users, as many as the longest list has places; a
    // table of 0 users is possible too.
    int users = std::uniform_int_distribution<int>(0, round < 30 ? 60 : 1500)(random);
    // Few distinct values, so that ties are common.
    std::uniform_int_distribution<int> small(0, 4);
    for (int u = 0; u < users; ++u) {
      auto v = [&] { return static_cast<std::uint16_t>(small(random)); };
      f.AddUser("U" + std::to_string(u), {v(), v(), v(), v(), v(), v(), v()}, small(random) > 0);
    }
    if (round % 5 == 4) f.Weights({30000, -30000, 32767, -32768, 1, 2, 3});
    for (int id = 0; id < kListCount; ++id) {
      if (id == kNewestUsers) continue;
      for (int count : {1, 7, 30, 1500}) {
        RankTable fast;
        f.Rank(id, count, fast);
        RankTable slow = InsertionRanking(f, id, count);
        for (int i = 1; i <= count; ++i) {
          ASSERT_EQ(fast[i].Slot, slow[i].Slot) << "list " << id << " place " << i;
          ASSERT_EQ(fast[i].Amount, slow[i].Amount) << "list " << id << " place " << i;
        }
      }
    }
  }
}

TEST(RankingLimitsTest, AUserAtTheLowerLimitOfThePointsStillRanks) {
  ListFixture f;
  f.Weights({-32768, -32768, 0, 0, 0, 0, 0});
  f.AddUser("LOWEST", {.calls = 65535, .messages = 65535});  // far below the limit
  f.AddUser("LOW", {.calls = 1});
  f.AddUser("LEFT OUT", {.calls = 65535, .messages = 65535}, false);
  // Makes sure the weights really push the sum down to the limit, or the rankings below would
  // prove nothing.
  ASSERT_EQ(f.Points(1), kMinPoints);
  RankTable table;
  f.Rank(kAllUsers, 2, table);
  EXPECT_EQ(Places(f, table), (PlaceList{{"LOW", -32768}, {"LOWEST", kMinPoints}}));
  f.Rank(kWorstUsers, 2, table);
  EXPECT_EQ(Places(f, table), (PlaceList{{"LOWEST", kMinPoints}, {"LOW", -32768}}));
  // LOWEST is met first in slot order and has to give up the single place to LOW.
  f.Rank(kAllUsers, 1, table);  // the lowest has no place left
  EXPECT_EQ(Places(f, table), (PlaceList{{"LOW", -32768}}));
}

TEST(NewestUsersRankingTest, BeginsWithTheUsersReadNewestFirst) {
  ListFixture f;
  f.AddUser("IGNORED", {.calls = 99}, false);
  RankTable table;
  WriteFile("USERFILE.DAT", BoardUserFile(3));
  // The amount is the user's number in the file, and IGNORED does not appear although the table
  // holds it.
  f.Rank(kNewestUsers, 5, table);
  EXPECT_EQ(Places(f, table),
            (PlaceList{{"USER 3", 3}, {"USER 2", 2}, {"USER 1", 1}, {"", 0}, {"", 0}}));
  EXPECT_EQ(table.EntryCount(), 3);

  WriteFile("USERFILE.DAT", BoardUserFile(100));
  f.Rank(kNewestUsers, 2, table);
  EXPECT_EQ(Places(f, table), (PlaceList{{"USER 100", 100}, {"USER 99", 99}}));
  f.Rank(kNewestUsers, 60, table);  // limited to the 40 slots
  EXPECT_EQ(table.Count, 40);
  EXPECT_EQ(table.EntryCount(), 40);
  // 40 places down from USER 100 end at USER 61.
  EXPECT_EQ(f.users.Slot(table[40].Slot).Name, "USER 61");
}

TEST(NewestUsersRankingTest, MissingBoardFileGivesNoEntry) {
  ListFixture f;
  // Slots below 0 hold the newest users. A name left there must not become an entry when the file
  // cannot be read, which gives a console message and no error.
  f.users.Slot(-1).Name = "FROM AN EARLIER READ";
  RankTable table;
  f.Rank(kNewestUsers, 30, table);
  EXPECT_EQ(table.EntryCount(), 0);
  EXPECT_NE(f.test.console.text().find("User data file missing! USERFILE.DAT"), std::string::npos);
}

}  // namespace
}  // namespace zentary::testing
