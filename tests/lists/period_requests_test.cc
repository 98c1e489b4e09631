#include "lists/period_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/options.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

TEST(PeriodRequestsTest, EachLineAsksForOneBulletinAndABadLineIsReported) {
  TestServices t;
  ScratchDirectory dir;
  const std::vector<PeriodBulletin> bulletins =
      ParsePeriodRequests(t.services, DefaultOptions(),
                          "\xEF\xBB\xBF; bulletins of the board over time\r\n"
                          "ZentyWCA week callers 10\r\n"
                          "\r\n"
                          "  ZentyMPO\tMONTH  Posters 5\n"
                          "# the last callers\r"
                          "ZentyLST last 15\r\n"
                          "ZentyTBU today best_users 3\r\n"
                          "ZentyBAD decade callers 10\r\n"
                          "ZentyBAD week newest_users 10\r\n"
                          "ZentyBAD week callers 0\r\n"
                          "ZentyBAD week callers 1501\r\n"
                          "ZentyBAD last 101\r\n"
                          "ZentyBAD week callers\r\n"
                          "ZentyBAD last 5 more\r\n"
                          "ZentyWDR week carrier_droppers 1500\x1A"
                          "ZentyAFT week callers 10\r\n");
  ASSERT_EQ(bulletins.size(), 5u);
  EXPECT_EQ(bulletins[0].baseName, "ZentyWCA");
  EXPECT_EQ(bulletins[0].period, Period::kWeek);
  EXPECT_EQ(bulletins[0].listId, kCallers);
  EXPECT_EQ(bulletins[0].places, 10);
  EXPECT_EQ(bulletins[1].baseName, "ZentyMPO");
  EXPECT_EQ(bulletins[1].period, Period::kMonth);
  EXPECT_EQ(bulletins[1].listId, kPosters);
  EXPECT_EQ(bulletins[2].kind, PeriodBulletin::Kind::kLastCalls);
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

TEST(PeriodRequestsTest, TheTotalsTheHoursAndTheDaysTakeTheirOwnWords) {
  TestServices t;
  ScratchDirectory dir;
  const struct {
    const char* line;
    bool known;
    PeriodBulletin::Kind kind;
    int places;
  } kLines[] = {
      {"ZentyTOT totals", true, PeriodBulletin::Kind::kTotals, 0},
      {"ZentyHRS HOURS", true, PeriodBulletin::Kind::kHours, 0},
      {"ZentyDAY days", true, PeriodBulletin::Kind::kDays, 30},
      {"ZentyDAY Days 68", true, PeriodBulletin::Kind::kDays, 68},
      {"ZentyDAY days 1", true, PeriodBulletin::Kind::kDays, 1},
      {"ZentyBAD totals 5", false, {}, 0},
      {"ZentyBAD hours today", false, {}, 0},
      {"ZentyBAD days 0", false, {}, 0},
      {"ZentyBAD days 69", false, {}, 0},
      {"ZentyBAD days 10 more", false, {}, 0},
      {"ZentyBAD", false, {}, 0},
  };
  for (const auto& line : kLines) {
    const std::vector<PeriodBulletin> bulletins =
        ParsePeriodRequests(t.services, DefaultOptions(), std::string(line.line) + "\r\n");
    ASSERT_EQ(bulletins.size(), line.known ? 1u : 0u) << line.line;
    if (!line.known) continue;
    EXPECT_EQ(bulletins[0].kind, line.kind) << line.line;
    EXPECT_EQ(bulletins[0].places, line.places) << line.line;
  }
}

TEST(PeriodRequestsTest, ANameThatIsNoBaseNameOfItsOwnIsReportedWithWhatIsWrong) {
  struct Case {
    std::string line;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {std::string("Zentary.DAT\0 last 5", 19), "holds more than letters, digits, _, -"},
      {std::string(42, 'x') + "Zentary.DAT last 5", "holds more than letters, digits, _, -"},
      {"ABCDEFGHI last 5", "is longer than 8 characters"},
      {"../escape week callers 5", "holds more than letters, digits, _, -"},
      {"/tmp/abs last 5", "holds more than letters, digits, _, -"},
      {"..\\..\\x last 5", "holds more than letters, digits, _, -"},
      {"C:x last 5", "holds more than letters, digits, _, -"},
      {"ZentyCAL week callers 5", "names a list of the options"},
      {"ZENTYMES month posters 5", "names a list of the options"},
      {"zentytr2 last 5", "names a list of the options"},
      {"con last 5", "is a DOS device name"},
      {"LPT9 last 5", "is a DOS device name"},
      {"Mine last 5", "is taken by an earlier line"},
      {"ZentyTOP totals", "names a list of the options"},
      {"nul hours", "is a DOS device name"},
      {"MINE days 20", "is taken by an earlier line"},
  };
  std::string text = "mine week callers 3\r\n";
  for (const Case& c : cases) text += c.line + "\r\n";
  text += "COM10 last 5\r\nA-b_9 last 5\r\n";  // not a device; every kind of character
  TestServices t;
  ScratchDirectory dir;
  const std::vector<PeriodBulletin> bulletins =
      ParsePeriodRequests(t.services, DefaultOptions(), text);
  ASSERT_EQ(bulletins.size(), 3u) << t.console.text();
  EXPECT_EQ(bulletins[0].baseName, "mine");
  EXPECT_EQ(bulletins[1].baseName, "COM10");
  EXPECT_EQ(bulletins[2].baseName, "A-b_9");
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const std::string line = "Zentary.PER line " + std::to_string(k + 2) + ": ";
    const std::size_t at = t.console.text().find(line);
    ASSERT_NE(at, std::string::npos) << cases[k].line << t.console.text();
    const std::size_t end = t.console.text().find('\n', at);
    EXPECT_NE(t.console.text().substr(at, end - at).find(cases[k].fault), std::string::npos)
        << t.console.text().substr(at, end - at);
  }
}

TEST(PeriodRequestsTest, LinesBeyondTheLimitAreReportedOnceAndLeftOut) {
  std::string text;
  for (std::size_t k = 0; k <= kPeriodRequestsLimit; ++k)
    text += "P" + std::to_string(k) + " last 5\n";
  TestServices t;
  ScratchDirectory dir;
  const std::vector<PeriodBulletin> bulletins =
      ParsePeriodRequests(t.services, DefaultOptions(), text);
  EXPECT_EQ(bulletins.size(), kPeriodRequestsLimit);
  EXPECT_NE(
      t.console.text().find("Zentary.PER line " + std::to_string(kPeriodRequestsLimit + 1) +
                            ": more than " + std::to_string(kPeriodRequestsLimit) + " bulletins"),
      std::string::npos)
      << t.console.text();
}

}  // namespace
}  // namespace zentary::testing
