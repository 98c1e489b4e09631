// The board's figures on the site's index and in stats.json, over a data file and the list
// files written from it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "compiler/report_files.h"
#include "lists/ranking.h"
#include "platform/clock.h"
#include "platform/run_error.h"
#include "shared/user_table.h"
#include "support/far_date.h"
#include "support/view_test_support.h"
#include "view/board_stats.h"
#include "view/site.h"
#include "view/stats_json.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// A board in board/ whose lists zentary writes into board/, its data file beside them.
struct SummaryTest : ::testing::Test {
  // WriteBoard must come before Stats or Site, since both read the data file from the disk. Stats
  // takes the options from memory, while Site reads them from the stored options file, so a change
  // to the options needs a new WriteBoard before Site sees it.
  ListFixture f;
  OptionsRecord& options = f.options;
  void SetUp() override {
    fs::create_directories("board");
    fs::create_directories("site");
    options.BoardName = "MY BOARD";
  }
  void WriteBoard() { WriteBoardOf(f); }
  BoardStats Stats() { return GatherBoardStats(f.test.services, options, "board/Zentary.DAT"); }
  void Site() { WriteSite(f.test.services, "site", "board/Zentary.OPT", true); }
};

TEST(JsonStringTest, EscapesQuotesBackslashesAndControlsAndGivesTheGlyphsInUtf8) {
  // The input is in code page 437 and the result in UTF-8 with its quotes. JSON itself demands
  // escapes for quotes, backslashes and the controls below 0x20; DEL is escaped here too, while
  // the characters of markup stay as they are.
  const struct {
    std::string cp437;
    std::string json;
  } cases[] = {
      {"JOHN DOE", "\"JOHN DOE\""},
      {"A\"B\\C", "\"A\\\"B\\\\C\""},
      {"<&>'/", "\"<&>'/\""},
      {"\x1b[2J\x7f", "\"\\u001b[2J\\u007f\""},
      {"REN\x82 \x99\x81", "\"REN\xC3\xA9 \xC3\x96\xC3\xBC\""},  // RENÉ ÖÜ
      {"", "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.cp437), c.json) << c.cp437;
}

TEST(IsoTimeTest, TheLocalTimeWithItsDistanceFromUtc) {
  const DateTime time{2026, 3, 4, 5, 6, 7};
  // The time is taken as local already and is not shifted; the minutes only become the ending. 90
  // gives +01:30, -300 gives -05:00, and zero is written as +00:00 and not as Z.
  EXPECT_EQ(IsoTime(time, 0), "2026-03-04T05:06:07+00:00");
  EXPECT_EQ(IsoTime(time, 90), "2026-03-04T05:06:07+01:30");
  EXPECT_EQ(IsoTime(time, -300), "2026-03-04T05:06:07-05:00");
}

TEST_F(SummaryTest, LeadersAreTheListsFirstPlacesTiesInTableOrderAtMostTen) {
  // A user left out of the statistics is still one of the 15 users, and the 99 calls still count
  // in the total, but no list may show the name.
  f.AddUser("LEFT OUT", {.calls = 99, .uploads = 9}, false);
  for (int i = 0; i < 14; ++i) {
    // Calls 20, 20, 19, 19, ...: each pair a tie; uploads only for some.
    f.AddUser("USER " + std::to_string(i), {.calls = static_cast<std::uint16_t>(20 - i / 2),
                                            .uploads = static_cast<std::uint16_t>(i % 3)});
  }
  options.Lists[kPosters].Number = 0;    // off: neither leaders nor places
  options.Lists[kUploaders].Number = 3;  // fewer than ten places
  WriteBoard();
  const BoardStats stats = Stats();

  ASSERT_TRUE(stats.hasData);
  EXPECT_EQ(stats.userCount, 15u);
  EXPECT_EQ(stats.totals[kCallers], 99u + 2 * (20 + 19 + 18 + 17 + 16 + 15 + 14));
  // The 1 is missing because the posters are off. The 7 is not among the ranked lists even when
  // every list is on, as the next test shows.
  EXPECT_EQ(stats.rankedLists, (std::vector<int>{0, 2, 3, 4, 5, 6, 8, 9, 10}));
  ASSERT_EQ(stats.leaders.size(), 7u);  // six activity lists and the best users
  EXPECT_EQ(stats.leaders[0].id, kCallers);
  EXPECT_EQ(stats.leaders[6].id, kBestUsers);

  const ListLeaders& callers = stats.leaders[0];
  ASSERT_EQ(callers.leaders.size(), 10u);
  // Users with equal calls do not share a place: USER 0 and USER 1 both have 20 calls and stand on
  // 1 and 2. Ten of the 14 are given.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(callers.leaders[i].place, i + 1);
    EXPECT_EQ(callers.leaders[i].name, "USER " + std::to_string(i));
    EXPECT_EQ(callers.leaders[i].amount, 20 - i / 2);
  }
  const ListLeaders& uploaders = stats.leaders[1];
  EXPECT_EQ(uploaders.id, kUploaders);
  ASSERT_EQ(uploaders.leaders.size(), 3u);
  // USER 2, 5, 8 and 11 have two uploads each, and the list has three places, so USER 11 falls off
  // the end.
  EXPECT_EQ(uploaders.leaders[0].name, "USER 2");  // the first of the 2s in table order
  EXPECT_EQ(uploaders.leaders[1].name, "USER 5");
  EXPECT_EQ(uploaders.leaders[2].name, "USER 8");
  // Nobody downloaded: the list is enabled and empty.
  EXPECT_TRUE(stats.leaders[2].leaders.empty());

  // The same places as the list file: USER 2 stands on place 1 of ZentyUPL.ASC.
  const std::string uploads = ReadFile("board/ZentyUPL.ASC");
  // The name fills 20 columns and the amount is set to the right in 8. "USER 2" leaves 14 blanks
  // and the one digit another 7, which makes the 21.
  EXPECT_NE(uploads.find("   1> USER 2" + std::string(21, ' ') + "2"), std::string::npos)
      << uploads;
  EXPECT_NE(uploads.find("   3> USER 8" + std::string(21, ' ') + "2"), std::string::npos)
      << uploads;
  // LEFT OUT has the most calls and so comes first in the table, which puts USER i at index i + 1.
  // A place of 0 means that the user is not on the list.
  EXPECT_EQ(stats.users[3].places[kUploaders], 1);   // USER 2
  EXPECT_EQ(stats.users[12].places[kUploaders], 0);  // USER 11: a 2 beyond the three places
  EXPECT_EQ(stats.users[0].places[kCallers], 0);     // left out of every list
  EXPECT_EQ(stats.users[0].places[kAllUsers], 0);
  // A call is worth 1 point and an upload 20, which makes 279. The points are worked out even for
  // a user who is on no list.
  EXPECT_EQ(stats.users[0].points, 99 + 9 * 20);
}

TEST_F(SummaryTest, AListWhoseFileShowsNobodyHasNoLeadersAndGivesNoPlaces) {
  f.AddUser("ANN", {.calls = 9, .uploads = 2});
  f.AddUser("BOB", {.calls = 7, .uploads = 1});
  // These lists stay enabled, but with such a number of columns their files show nobody. The site
  // must not name leaders that the bulletin itself does not have.
  options.Lists[kCallers].Columns = 4;  // the file holds the credit line alone
  options.Lists[kBestUsers].Columns = 0;
  options.Lists[kAllUsers].Columns = 1;
  WriteBoard();
  // Makes sure of the premise: the file the list writer made really has no name in it.
  ASSERT_EQ(ReadFile("board/ZentyCAL.ASC").find("ANN"), std::string::npos);
  const BoardStats stats = Stats();
  // The lists are still counted as ranked, so a user's places keep their keys; in the JSON the
  // place is then null.
  EXPECT_EQ(stats.rankedLists, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10}));
  std::vector<int> led;
  for (const ListLeaders& list : stats.leaders) led.push_back(list.id);
  EXPECT_EQ(led, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  for (const UserFigures& user : stats.users) {
    EXPECT_EQ(user.places[kCallers], 0);
    EXPECT_EQ(user.places[kBestUsers], 0);
    EXPECT_EQ(user.places[kAllUsers], 0);
  }
  EXPECT_EQ(stats.users[0].places[kUploaders], 1);
  Site();
  const std::string json = ReadFile("site/stats.json");
  EXPECT_NE(json.find("\"callers\": null"), std::string::npos) << json;
  EXPECT_EQ(json.find("\"callers\": 1"), std::string::npos) << json;
  const std::string index = ReadFile("site/index.html");
  EXPECT_EQ(index.find("<h2>TOP CALLERS"), std::string::npos);
  EXPECT_EQ(index.find("<h2>BEST USERS"), std::string::npos);
  EXPECT_NE(index.find("<h2>TOP UPLOADERS"), std::string::npos);
}

TEST_F(SummaryTest, TheAllUsersListHoldsAUserAtTheLowerLimitOfThePoints) {
  // LOWEST has 65535 calls and as many messages at -32768 points each, which comes to -4294901760
  // and does not fit 32 bits. The sum is held at -2147483647.
  options.Lists[kCallers].Points = -32768;
  options.Lists[kPosters].Points = -32768;
  f.AddUser("LOWEST", {.calls = 65535, .messages = 65535});
  f.AddUser("ANN", {.calls = 1});
  f.AddUser("LEFT OUT", {.calls = 1}, false);
  // The fixture keeps its weights apart from the options, so they have to be taken again after the
  // points were changed and before the lists are written.
  f.weights = PointWeightsOf(options);
  WriteBoard();
  const BoardStats stats = Stats();
  EXPECT_EQ(stats.users[0].points, -2147483647);
  // Being at the limit must not be mistaken for being left out: LOWEST comes after ANN, who has
  // -32768 points, while LEFT OUT, with the same points as ANN, has no place.
  EXPECT_EQ(stats.users[0].places[kAllUsers], 2);
  EXPECT_EQ(stats.users[1].places[kAllUsers], 1);
  EXPECT_EQ(stats.users[2].places[kAllUsers], 0);
  EXPECT_EQ(stats.users[0].places[kWorstUsers], 1);
  EXPECT_NE(ReadFile("board/ZentyALL.ASC").find("   2> LOWEST"), std::string::npos);
}

TEST_F(SummaryTest, AnUnsortedDataFileIsRankedAsZentarySortsIt) {
  f.AddUser("FEW", {.calls = 1});
  f.AddUser("MANY", {.calls = 5});
  WriteBoard();
  const BoardStats stats = Stats();
  // The size is asserted first because the next lines index into the users.
  ASSERT_EQ(stats.users.size(), 2u);
  EXPECT_EQ(stats.users[0].name, "MANY");
  EXPECT_EQ(stats.users[0].places[kCallers], 1);
}

TEST_F(SummaryTest, NamesAreSanitisedAndEscapedForThePageAndTheJson) {
  // One name with something for each step: the escape character becomes a blank, the markup
  // characters and both kinds of quote are escaped on the page, and the double quote and the
  // backslash in the JSON. The "[31m" that is left over is plain text.
  f.AddUser("A<B>&\"C\\D'\x1b[31m", {.calls = 7});
  f.AddUser("REN\x82 \x99ZT   ", {.calls = 3});
  options.BoardName = " <BOARD> & \"CO\" \x07";
  WriteBoard();
  Site();
  const std::string index = ReadFile("site/index.html");
  EXPECT_NE(index.find("<h1>&lt;BOARD&gt; &amp; &quot;CO&quot;</h1>"), std::string::npos);
  EXPECT_NE(index.find("<span class=\"name\">A&lt;B&gt;&amp;&quot;C\\D&#39; [31m</span> "
                       "<span class=\"count\">7</span>"),
            std::string::npos)
      << index;
  EXPECT_NE(index.find("<span class=\"name\">REN\xC3\xA9 \xC3\x96ZT</span>"), std::string::npos);
  EXPECT_EQ(index.find('\x1b'), std::string::npos);

  const std::string json = ReadFile("site/stats.json");
  EXPECT_NE(json.find("\"board\": \"<BOARD> & \\\"CO\\\"\""), std::string::npos) << json;
  EXPECT_NE(json.find("{\"name\": \"A<B>&\\\"C\\\\D' [31m\", \"user_number\": 0, \"calls\": 7"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"name\": \"REN\xC3\xA9 \xC3\x96ZT\""), std::string::npos);
  // The list file shows the name with the escape character as a blank, as the page does.
  EXPECT_NE(ReadFile("board/ZentyCAL.ASC").find("A<B>&\"C\\D' [31m"), std::string::npos);
}

TEST_F(SummaryTest, ControlsAreBlankedBeforeTheNamesAreTrimmed) {
  // DEL is no blank to trim until it is shown as one.
  f.AddUser(std::string("RED\a\0\x7f\b", 7), {.calls = 7});
  // The literal is split because B is a hex digit and would otherwise be read as part of \x01. The
  // control in the middle becomes a blank and stays, those at the ends become blanks and are
  // trimmed.
  options.BoardName =
      "\x7fMY\x01"
      "BOARD\x7f";
  WriteBoard();
  Site();
  const std::string index = ReadFile("site/index.html");
  EXPECT_NE(index.find("<title>MY BOARD bulletins</title>"), std::string::npos) << index;
  EXPECT_NE(index.find("<h1>MY BOARD</h1>"), std::string::npos);
  EXPECT_NE(index.find("<span class=\"name\">RED</span>"), std::string::npos);
  const std::string json = ReadFile("site/stats.json");
  EXPECT_NE(json.find("\"board\": \"MY BOARD\","), std::string::npos) << json;
  EXPECT_NE(json.find("{\"name\": \"RED\", "), std::string::npos);
  // The list file shows the name as blanks after RED, its column's padding.
  EXPECT_NE(ReadFile("board/ZentyCAL.ASC").find("   1> RED" + std::string(24, ' ') + "7"),
            std::string::npos);
}

TEST_F(SummaryTest, TheLastRunIsTheDataFilesTimeNotTheClocks) {
  f.AddUser("JOHN DOE", {.calls = 1});
  WriteBoard();
  constexpr std::int64_t kSeconds = 981173106;  // 2001-02-03 04:05:06 UTC
  // The epoch of file_clock differs between hosts, so the time is converted from the system clock
  // and not built from the number.
  const auto when =
      std::chrono::file_clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{kSeconds}});
  fs::last_write_time("board/Zentary.DAT", when);
  int offset = 0;
  // The expected text depends on the time zone of the host, so it is worked out with LocalTimeAt
  // and not written down. The year is 2001 in any zone.
  const DateTime local = LocalTimeAt(kSeconds, &offset);
  const BoardStats stats = Stats();
  ASSERT_TRUE(stats.lastRun);
  EXPECT_EQ(IsoTime(*stats.lastRun, stats.utcOffsetMinutes), IsoTime(local, offset));
  EXPECT_EQ(stats.lastRun->year, 2001);
  Site();
  EXPECT_NE(ReadFile("site/stats.json").find("\"last_run\": \"" + IsoTime(local, offset) + "\""),
            std::string::npos);
  EXPECT_NE(ReadFile("site/index.html").find("<time datetime=\"" + IsoTime(local, offset)),
            std::string::npos);
}

TEST_F(SummaryTest, ADataFileTimeBeyondWhatNanosecondsHoldIsNoTime) {
  f.AddUser("JOHN DOE", {.calls = 1});
  WriteBoard();
  ASSERT_TRUE(DateFarAhead("board/Zentary.DAT"));
  std::int64_t nanoseconds = 0;
  EXPECT_EQ(f.test.services.files.ModifiedTime("board/Zentary.DAT", &nanoseconds), EOVERFLOW);

  const BoardStats stats = Stats();
  EXPECT_TRUE(stats.hasData);
  EXPECT_FALSE(stats.lastRun);
  Site();
  const std::string index = ReadFile("site/index.html");
  EXPECT_EQ(index.find("Last run"), std::string::npos);
  EXPECT_NE(index.find("<tr><th scope=\"row\">Callers</th><td>1</td></tr>"), std::string::npos);
  EXPECT_NE(ReadFile("site/stats.json").find("\"last_run\": null,"), std::string::npos);
}

TEST_F(SummaryTest, WithoutADataFileTheSummarySaysNoDataYet) {
  WriteBoard();
  // The options and the list files remain, so the pages and their links are written as usual; only
  // the figures are missing.
  fs::remove("board/Zentary.DAT");
  Site();
  EXPECT_NE(ReadFile("site/index.html").find("No data yet"), std::string::npos);
  EXPECT_NE(ReadFile("site/index.html").find("<li><a href=\"ZentyCAL.html\">"), std::string::npos);
  const std::string json = ReadFile("site/stats.json");
  EXPECT_NE(json.find("\"last_run\": null,"), std::string::npos);
  EXPECT_NE(json.find("\"totals\": {\"users\": 0, \"calls\": 0,"), std::string::npos);
  EXPECT_NE(json.find("\"users\": [],\n"), std::string::npos) << json;
  // There is no history file either, so the JSON keeps these keys with empty arrays.
  EXPECT_TRUE(json.ends_with("  \"days\": [],\n  \"last_calls\": []\n}\n")) << json;
}

TEST_F(SummaryTest, AnEmptyTableHasItsLastRunAndNobodyOnTheLists) {
  WriteBoard();  // a data file of no record
  Site();
  const std::string index = ReadFile("site/index.html");
  // Unlike a missing data file, an empty one has a time, and so there is a last run to show with
  // all its figures at zero.
  EXPECT_NE(index.find("Last run: <time"), std::string::npos);
  EXPECT_NE(index.find("<tr><th scope=\"row\">Callers</th><td>0</td></tr>"), std::string::npos);
  EXPECT_NE(index.find("<p>Nobody yet.</p>"), std::string::npos);
  EXPECT_EQ(index.find("<svg"), std::string::npos);
}

TEST_F(SummaryTest, ADataFileOfAPartRecordReplacesNoPage) {
  f.AddUser("JOHN DOE", {.calls = 1});
  WriteBoard();
  // Four bytes more leave a last record that is cut short, which counts as a read error and not as
  // the end of the file.
  WriteFile("board/Zentary.DAT", ReadFile("board/Zentary.DAT") + "PART");
  for (const char* page : {"site/index.html", "site/ZentyCAL.html", "site/stats.json"}) {
    WriteFile(page, "old");
  }
  try {
    Site();
    ADD_FAILURE() << "no run-time error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kDiskReadError);
  }
  // No page has been added and none replaced, not even those of lists whose files are in order:
  // the bad data file stops the run before anything is put in the site.
  EXPECT_EQ(ListDirectory("site"), "ZentyCAL.html index.html stats.json");
  EXPECT_EQ(ReadFile("site/index.html"), "old");
  EXPECT_EQ(ReadFile("site/ZentyCAL.html"), "old");
  EXPECT_EQ(ReadFile("site/stats.json"), "old");
  // The function that gives the JSON alone fails in the same way and returns no partial text.
  EXPECT_THROW(SiteStatsJson(f.test.services, "board/Zentary.OPT", true), RunError);
}

}  // namespace
}  // namespace zentary::testing
