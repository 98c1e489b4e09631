#include "lists/period_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

TEST(PeriodRequestsTest, EachLineAsksForOneBulletinAndABadLineIsReported) {
  TestServices t;
  ScratchDirectory dir;
  const std::vector<PeriodBulletin> bulletins =
      ParsePeriodRequests(t.services,
                          "\xEF\xBB\xBF; bulletins of the board over time\r\n"
                          "ZentyWCA week callers 10\r\n"
                          "\r\n"
                          "  ZentyMPO\tMONTH  Posters 5\n"
                          "# the last callers\r"
                          "ZentyLST last 15\r\n"
                          "ZentyTBU today best_users 3\r\n"
                          "ZentyBAD year callers 10\r\n"
                          "ZentyBAD week newest_users 10\r\n"
                          "ZentyBAD week callers 0\r\n"
                          "ZentyBAD week callers 1501\r\n"
                          "ZentyBAD last 101\r\n"
                          "ZentyBAD week callers\r\n"
                          "ZentyBAD last 5 more\r\n"
                          "ZentyDRP week carrier_droppers 1500\x1A"
                          "ZentyAFT week callers 10\r\n");
  ASSERT_EQ(bulletins.size(), 5u);
  EXPECT_EQ(bulletins[0].baseName, "ZentyWCA");
  EXPECT_EQ(bulletins[0].period, Period::kWeek);
  EXPECT_EQ(bulletins[0].listId, kCallers);
  EXPECT_EQ(bulletins[0].places, 10);
  EXPECT_EQ(bulletins[1].baseName, "ZentyMPO");
  EXPECT_EQ(bulletins[1].period, Period::kMonth);
  EXPECT_EQ(bulletins[1].listId, kPosters);
  EXPECT_TRUE(bulletins[2].lastCalls);
  EXPECT_EQ(bulletins[2].places, 15);
  EXPECT_EQ(bulletins[3].period, Period::kToday);
  EXPECT_EQ(bulletins[3].listId, kBestUsers);
  EXPECT_EQ(bulletins[4].listId, kCarrierDroppers);
  EXPECT_EQ(bulletins[4].places, 1500);
  for (int line = 8; line <= 14; ++line) {
    EXPECT_NE(t.console.text().find("Zentary.PER line " + std::to_string(line) +
                                    " asks for no known bulletin."),
              std::string::npos)
        << line << t.console.text();
  }
}

}  // namespace
}  // namespace zentary::testing
