#include "lists/period_bulletins.h"

#include <gtest/gtest.h>

#include "lists/period_requests.h"
#include "shared/calendar.h"
#include "support/list_fixture.h"
#include "support/users.h"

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
                          "ZentyBAD year callers 10\r\n"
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

struct PeriodBulletinsTest : ::testing::Test {
  ListFixture f;
  OptionsRecord options;
  std::array<std::int32_t, kCategoryCount> weights{};
  const int wednesday = DayNumber(DateTime{2026, 12, 23});
  History history;
  void SetUp() override {
    options = DefaultOptions();
    weights = PointWeightsOf(options);
    options.BoardName = "MY BOARD";
    f.AddUser(PaddedName("JOHN DOE"), {.calls = 412});
    f.AddUser(PaddedName("MARY ANN SMITH"), {.calls = 388});
    f.AddUser(PaddedName("SYSOP"), {.calls = 300}, false);
    f.AddUser(PaddedName("PETER PAN"), {.calls = 97});
  }
  void Run(DateTime local, const std::string& name, std::uint32_t calls, std::uint32_t messages) {
    CallerAdditions caller{PaddedName(name), 2, {calls, messages, 0, 0, 0, 0, 0}};
    history.runs.push_back(HistoryRun{RunTime{local, 60}, {caller}});
  }
  std::string Write(const std::string& line, const std::string& file) {
    const PeriodSource source{history, f.users, weights, options};
    ListTargets targets(f.test.services, options, {});
    WritePeriodBulletins(targets, source, ParsePeriodRequests(f.test.services, options, line),
                         wednesday);
    return ReadFile(file);
  }
};

TEST_F(PeriodBulletinsTest, APeriodListInTheHouseLayoutTitledWithThePeriod) {
  Run({2026, 12, 20, 22, 0, 0}, "JOHN DOE", 9, 0);  // Sunday, the week before
  Run({2026, 12, 21, 9, 0, 0}, "MARY ANN SMITH", 3, 0);
  Run({2026, 12, 22, 9, 0, 0}, "SYSOP", 50, 0);  // not included in the statistics
  Run({2026, 12, 23, 9, 0, 0}, "PETER PAN", 2, 0);
  Run({2026, 12, 23, 10, 0, 0}, "MARY ANN SMITH", 1, 0);
  Run({2026, 12, 23, 11, 0, 0}, "GONE AWAY", 99, 0);  // purged meanwhile
  EXPECT_EQ(
      Write("ZentyWCA week callers 4\r\n", "ZentyWCA.ASC"),
      Cp437(CrLfLines({"╔═══════════════════════════════════════════════════════════════════════╗",
                       "║                        TOP 2 CALLERS THIS WEEK                        ║",
                       "╠═══════════════════════════════════╤═══════════════════════════════════╣",
                       "║     NAME                    CALLS │     NAME                    CALLS ║",
                       "╠═══════════════════════════════════╪═══════════════════════════════════╣",
                       "║   1> MARY ANN SMITH             4 │   2> PETER PAN                  2 ║",
                       "╚═══════════════════════════════════╧═══════════════════════════════════╝",
                       "Produced by Zentary"})));
  EXPECT_NE(Write("ZentyMCA month callers 4\r\n", "ZentyMCA.ASC").find("TOP 3 CALLERS THIS MONTH"),
            std::string::npos);
  EXPECT_NE(Write("ZentyTCA today callers 4\r\n", "ZentyTCA.ASC").find("TOP 2 CALLERS TODAY"),
            std::string::npos);
  // The colour file takes the colours and extension of the lists.
  const std::string colour = ReadFile("ZentyWCA.SCR");
  EXPECT_TRUE(colour.starts_with("\x1b[2J")) << colour;
  EXPECT_NE(colour.find("TOP 2 CALLERS THIS WEEK"), std::string::npos);
}

TEST_F(PeriodBulletinsTest, ThePointListOfAPeriodRanksThePeriodsPoints) {
  Run({2026, 12, 23, 9, 0, 0}, "PETER PAN", 1, 10);
  Run({2026, 12, 23, 10, 0, 0}, "JOHN DOE", 20, 0);
  const std::string text = Write("ZentyTBU today best_users 2\r\n", "ZentyTBU.ASC");
  EXPECT_NE(text.find("TOP 2 BEST USERS TODAY"), std::string::npos) << Cp437ToUtf8(text);
  EXPECT_NE(
      text.find(Cp437("║   1> PETER PAN                 31 │   2> JOHN DOE                  20 ║")),
      std::string::npos)
      << Cp437ToUtf8(text);
  EXPECT_NE(text.find("  Calls....................."), std::string::npos);
}

TEST_F(PeriodBulletinsTest, TheLastCallersNewestFirstWithWhatEachCallDid) {
  auto call = [&](const std::string& name, int number, int hour, bool normally) {
    LastCall c;
    c.name = PaddedName(name);
    c.userNumber = static_cast<std::uint16_t>(number);
    c.log = "ACTIVITY.LOG";
    c.compiled = RunTime{DateTime{2026, 12, 23, hour, 5, 0}, 60};
    c.messages = static_cast<std::uint16_t>(hour);
    c.downloads = 1;
    c.endedNormally = normally;
    history.lastCalls.push_back(c);
  };
  call("PETER PAN", 5, 8, true);
  call("SYSOP", 1, 9, true);  // not included in the statistics
  call("JOHN DOE", 2, 10, false);
  call("EVE \x1b[2J", 3, 11, true);
  f.AddUser(PaddedName("EVE \x1b[2J"), {.calls = 1});
  EXPECT_EQ(
      Write("ZentyLST last 10\r\n", "ZentyLST.ASC"),
      Cp437(CrLfLines({"╔═══════════════════════════════════════════════════════════════════════╗",
                       "║                            LAST 3 CALLERS                             ║",
                       "╠═══════════════════════════════════════════════════════════════════════╣",
                       "║     NAME                  COMPILED      MSG   UL   DL DOOR  SEC ENDED  ║",
                       "╠═══════════════════════════════════════════════════════════════════════╣",
                       "║   1> EVE  [2J             12-23 11:05   11    0    1    0    0 NORMAL ║",
                       "║   2> JOHN DOE             12-23 10:05   10    0    1    0    0 DROP   ║",
                       "║   3> PETER PAN            12-23 08:05    8    0    1    0    0 NORMAL ║",
                       "╚═══════════════════════════════════════════════════════════════════════╝",
                       "Produced by Zentary"})));
}

TEST_F(PeriodBulletinsTest, WithoutHistoryOrCallsTheBulletinsAreEmpty) {
  EXPECT_NE(Write("ZentyWCA week callers 10\r\n", "ZentyWCA.ASC").find("TOP 0 CALLERS THIS WEEK"),
            std::string::npos);
  EXPECT_NE(Write("ZentyLST last 10\r\n", "ZentyLST.ASC").find("LAST 0 CALLERS"),
            std::string::npos);
  Run({2026, 12, 1, 9, 0, 0}, "JOHN DOE", 20, 0);
  const std::string week = Write("ZentyWCA week callers 10\r\n", "ZentyWCA.ASC");
  EXPECT_NE(week.find("TOP 0 CALLERS THIS WEEK"), std::string::npos) << Cp437ToUtf8(week);
  EXPECT_EQ(week.find("JOHN"), std::string::npos);
}

}  // namespace
}  // namespace zentary::testing
