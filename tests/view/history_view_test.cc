// The board over time on the site's index and in stats.json, from a history beside the data
// file, as of the clock's day.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "shared/history.h"
#include "shared/user_table.h"
#include "support/users.h"
#include "view/site.h"
#include "view_test_support.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// Run and Call gather a history in memory, WriteBoard puts it and the board on disk, and Json has
// the site written from those files. A test has to keep that order: what is added after WriteBoard
// is not in the file that WriteSite reads.
struct HistoryViewTest : ::testing::Test {
  ListFixture f;
  OptionsRecord& options = f.options;
  History history;
  void SetUp() override {
    fs::create_directories("board");
    fs::create_directories("site");
    options.BoardName = "MY BOARD";
    // With these six off, the leaders of every period come down to callers and best_users, which
    // keeps the expected text short.
    for (int id :
         {kPosters, kUploaders, kDownloaders, kDoorUsers, kCarrierDroppers, kSecurityViolators}) {
      options.Lists[id].Number = 0;  // the callers and the best users only
    }
    // The user numbers 40 and 20 differ from the 7 that Run and Call record, so the output shows
    // where a number comes from: the leaders carry the table's, the last calls the recorded one.
    f.AddUser(PaddedName("ANNA BERG"), {.calls = 40}).UserNumber = 40;
    f.AddUser(PaddedName("SYSOP"), {.calls = 30}, false).UserNumber = 1;
    f.AddUser(PaddedName("CARL DOE"), {.calls = 20}).UserNumber = 20;
    // The day decides where the periods begin: today on 12-23, the week on Monday 12-21, the month
    // on 12-01. The 60 is the distance from UTC in minutes, written as +01:00.
    f.test.clock.Set(DateTime{2026, 12, 23, 12, 0, 0}, 60);  // a Wednesday
  }
  // One run with one caller, who made the given calls and left one message. The message matters
  // for the points: 2 calls and a message give 5, 1 call and a message give 4, so a call counts 1
  // and a message 3.
  void Run(DateTime local, const std::string& name, std::uint32_t calls) {
    CallerAdditions caller{PaddedName(name), 7, {calls, 1, 0, 0, 0, 0, 0}};
    history.runs.push_back(HistoryRun{RunTime{local, 60}, {caller}});
  }
  // Calls are pushed oldest first, while the site lists them newest first. The flag comes out the
  // other way round in the JSON: a call that did not end normally has carrier_drop true.
  void Call(const std::string& name, DateTime local, bool normally) {
    LastCall call;
    call.name = PaddedName(name);
    call.userNumber = 7;
    call.log = "LOGS\\ACTIVITY.LOG";
    call.compiled = RunTime{local, 60};
    call.messages = 1;
    call.endedNormally = normally;
    history.lastCalls.push_back(call);
  }
  void WriteBoard() {
    WriteFile("board/Zentary.HIS", EncodeHistory(history));
    WriteBoardOf(f);
  }
  // Cuts off what stands before the periods, so that the tests can compare from there to the end
  // of the file. The same WriteSite call writes index.html, which is why the tests read the index
  // after calling this.
  std::string Json() {
    WriteSite(f.test.services, "site", "board/Zentary.OPT", true);
    const std::string json = ReadFile("site/stats.json");
    return json.substr(json.find("  \"periods\""));
  }
};

TEST_F(HistoryViewTest, TheJsonHasThePeriodsTheDaysAndTheLastCalls) {
  Run({2026, 11, 30, 23, 0, 0}, "CARL DOE", 5);  // Monday, the month before
  Run({2026, 12, 21, 9, 0, 0}, "ANNA BERG", 2);  // this Monday
  Run({2026, 12, 22, 9, 0, 0}, "SYSOP", 9);      // left out of the statistics
  Run({2026, 12, 23, 8, 0, 0}, "CARL DOE", 1);
  Run({2026, 12, 23, 9, 0, 0}, "GONE AWAY", 4);  // purged since
  Call("CARL DOE", {2026, 11, 30, 23, 0, 0}, false);
  Call("GONE AWAY", {2026, 12, 23, 9, 0, 0}, true);
  Call("ANNA BERG", {2026, 12, 23, 9, 30, 0}, true);
  WriteBoard();
  const std::string json = Json();
  EXPECT_TRUE(json.starts_with(
      "  \"periods\": {\n"
      "    \"today\": {\"since\": \"2026-12-23\", \"totals\": {\"calls\": 1, \"messages\": 1, "
      "\"uploads\": 0, \"downloads\": 0, \"doors_opened\": 0, \"carrier_drops\": 0, "
      "\"security_violations\": 0}, \"leaders\": {\"callers\": [{\"name\": \"CARL DOE\", "
      "\"user_number\": 20, \"count\": 1}], \"best_users\": [{\"name\": \"CARL DOE\", "
      "\"user_number\": 20, \"count\": 4}]}},\n"
      "    \"week\": {\"since\": \"2026-12-21\", \"totals\": {\"calls\": 3, \"messages\": 2, "
      "\"uploads\": 0, \"downloads\": 0, \"doors_opened\": 0, \"carrier_drops\": 0, "
      "\"security_violations\": 0}, \"leaders\": {\"callers\": [{\"name\": \"ANNA BERG\", "
      "\"user_number\": 40, \"count\": 2}, {\"name\": \"CARL DOE\", \"user_number\": 20, "
      "\"count\": 1}], \"best_users\": [{\"name\": \"ANNA BERG\", \"user_number\": 40, "
      "\"count\": 5}, {\"name\": \"CARL DOE\", \"user_number\": 20, \"count\": 4}]}},\n"
      "    \"month\": {\"since\": \"2026-12-01\", \"totals\": {\"calls\": 3, \"messages\": 2, "
      "\"uploads\": 0, \"downloads\": 0, \"doors_opened\": 0, \"carrier_drops\": 0, "
      "\"security_violations\": 0}, \"leaders\": {\"callers\": [{\"name\": \"ANNA BERG\", "
      "\"user_number\": 40, \"count\": 2}, {\"name\": \"CARL DOE\", \"user_number\": 20, "
      "\"count\": 1}], \"best_users\": [{\"name\": \"ANNA BERG\", \"user_number\": 40, "
      "\"count\": 5}, {\"name\": \"CARL DOE\", \"user_number\": 20, \"count\": 4}]}}\n"
      "  },\n"
      "  \"days\": [\n"
      "    {\"date\": \"2026-11-30\", \"calls\": 5, \"messages\": 1, \"uploads\": 0, "
      "\"downloads\": 0, \"doors_opened\": 0, \"carrier_drops\": 0, \"security_violations\": 0},\n"
      "    {\"date\": \"2026-12-01\", \"calls\": 0, \"messages\": 0, \"uploads\": 0, "
      "\"downloads\": 0, \"doors_opened\": 0, \"carrier_drops\": 0, \"security_violations\": "
      "0},\n"))
      << json;
  // Every day from the first run's to today, without calls or not.
  EXPECT_NE(json.find("{\"date\": \"2026-12-22\", \"calls\": 0, \"messages\": 0,"),
            std::string::npos);
  EXPECT_TRUE(json.ends_with(
      "    {\"date\": \"2026-12-23\", \"calls\": 1, \"messages\": 1, \"uploads\": 0, "
      "\"downloads\": 0, \"doors_opened\": 0, \"carrier_drops\": 0, \"security_violations\": 0}\n"
      "  ],\n"
      "  \"last_calls\": [\n"
      "    {\"name\": \"ANNA BERG\", \"user_number\": 7, \"log\": \"LOGS\\\\ACTIVITY.LOG\", "
      "\"compiled\": \"2026-12-23T09:30:00+01:00\", \"messages\": 1, \"uploads\": 0, "
      "\"downloads\": 0, \"doors_opened\": 0, \"security_violations\": 0, \"carrier_drop\": "
      "false},\n"
      "    {\"name\": \"CARL DOE\", \"user_number\": 7, \"log\": \"LOGS\\\\ACTIVITY.LOG\", "
      "\"compiled\": \"2026-11-30T23:00:00+01:00\", \"messages\": 1, \"uploads\": 0, "
      "\"downloads\": 0, \"doors_opened\": 0, \"security_violations\": 0, \"carrier_drop\": "
      "true}\n"
      "  ]\n"
      "}\n"))
      << json;
  EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 6 + 24 + 2 + 4);

  // The same figures on the site's index: both periods, the two charts and the last callers.
  const std::string index = ReadFile("site/index.html");
  EXPECT_NE(index.find("<h2>This week <small>(since 2026-12-21)</small></h2>\n<h3>TOP CALLERS "
                       "<small>(CALLS)</small></h3>\n<ol>\n<li><span class=\"name\">ANNA "
                       "BERG</span> <span class=\"count\">2</span></li>\n"),
            std::string::npos)
      << index;
  EXPECT_NE(index.find("<h2>This month <small>(since 2026-12-01)</small></h2>"), std::string::npos);
  EXPECT_NE(index.find("<title>2026-11-30: 5 calls</title>"), std::string::npos);
  EXPECT_NE(index.find("<title>2026-12-23: 1 call</title>"), std::string::npos);
  EXPECT_NE(index.find("<title>23:00: 5 calls</title>"), std::string::npos);
  EXPECT_NE(index.find("<title>09:00: 2 calls</title>"), std::string::npos);
  // Each chart says its span, and every figure stands as text too.
  EXPECT_NE(index.find("<h2>Calls per day <small>(2026-11-30 to 2026-12-23, at most the last 90 "
                       "days)</small></h2>"),
            std::string::npos);
  EXPECT_NE(index.find("<h2>Calls per hour of the day <small>(2026-11-30 to 2026-12-23, at most "
                       "the last 90 days)</small></h2>"),
            std::string::npos);
  EXPECT_NE(index.find("<li><span class=\"at\">2026-11-30</span> <span class=\"n\">5</span></li>\n"
                       "<li><span class=\"at\">2026-12-01</span> <span class=\"n\">0</span></li>"),
            std::string::npos);
  EXPECT_NE(index.find("<li><span class=\"at\">23:00</span> <span class=\"n\">5</span></li>"),
            std::string::npos);
  EXPECT_EQ(index.find("<text"), std::string::npos);  // no text that shrinks with a chart
  EXPECT_NE(index.find("<th scope=\"col\">Doors</th><th scope=\"col\">Security</th>"),
            std::string::npos);
  EXPECT_NE(index.find("<tr><td class=\"name\">ANNA BERG</td><td><time "
                       "datetime=\"2026-12-23T09:30:00+01:00\">2026-12-23 09:30</time></td>"
                       "<td>1</td><td>0</td><td>0</td><td>0</td><td>0</td><td>normally</td></tr>"),
            std::string::npos)
      << index;
  EXPECT_EQ(index.find("GONE AWAY"), std::string::npos);
  EXPECT_EQ(index.find("SYSOP"), std::string::npos);
  EXPECT_EQ(index.find("<script"), std::string::npos);
}

// First a history whose one run lies before this week, then the same board with its history file
// removed.
TEST_F(HistoryViewTest, APeriodWithoutCallsAndNoHistoryAtAllAreSaidSo) {
  Run({2026, 12, 1, 9, 0, 0}, "ANNA BERG", 2);  // this month, not this week
  WriteBoard();
  std::string json = Json();
  EXPECT_NE(json.find("\"week\": {\"since\": \"2026-12-21\", \"totals\": {\"calls\": 0, "),
            std::string::npos)
      << json;
  // Empty lists stay in the JSON as empty arrays, so a reader finds the same keys in a period
  // without calls.
  EXPECT_NE(json.find("\"leaders\": {\"callers\": [], \"best_users\": []}}"), std::string::npos);
  std::string index = ReadFile("site/index.html");
  EXPECT_NE(index.find("(since 2026-12-21)</small></h2>\n<p>No calls yet.</p>"), std::string::npos)
      << index;
  // Run adds no last call, so this list is empty although the month has calls.
  EXPECT_NE(index.find("<h2>Last callers</h2>\n<p>No calls yet.</p>"), std::string::npos);

  fs::remove("board/Zentary.HIS");
  json = Json();
  EXPECT_NE(json.find("\"days\": [],\n  \"last_calls\": []\n}\n"), std::string::npos) << json;
  index = ReadFile("site/index.html");
  EXPECT_NE(index.find("<h2>Calls per day</h2>\n<p>No history yet.</p>"), std::string::npos);
  // A board without a history is an ordinary case: the page says so, and nothing goes to the error
  // output.
  EXPECT_EQ(f.test.console.errors(), "");
}

TEST_F(HistoryViewTest, ADamagedHistoryIsSaidAndShownAsNone) {
  Run({2026, 12, 23, 9, 0, 0}, "ANNA BERG", 2);
  WriteBoard();
  // A good history was written first, so this text is the one thing wrong with the board. The
  // blank after \x1A also ends the hex escape, which would take in a following digit or a letter
  // from A to F.
  WriteFile("board/Zentary.HIS", "ZENTHIS\x1A and then nothing that fits");
  const std::string json = Json();
  EXPECT_NE(json.find("\"days\": [],"), std::string::npos) << json;
  // The comparison is exact: the message comes once, although both the index and the JSON show the
  // history, and the site is still written.
  EXPECT_EQ(f.test.console.errors(),
            "zentview: board/Zentary.HIS is damaged or no history file; no history shown\n");
  // The viewer leaves the damaged file as it found it.
  EXPECT_EQ(ReadFile("board/Zentary.HIS"), "ZENTHIS\x1A and then nothing that fits");
}

}  // namespace
}  // namespace zentary::testing
