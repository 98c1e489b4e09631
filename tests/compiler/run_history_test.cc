// The history a run leaves: what it added to each caller, at the clock's local time with its
// offset, and its calls one by one; runs at set times land in the right day, week and month.

#include "compiler/run_history.h"

#include <gtest/gtest.h>

#include <tuple>

#include "compiler/compiler_run.h"
#include "shared/calendar.h"
#include "shared/period_figures.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"
#include "support/users.h"

namespace zentary {
namespace {

using testing::PaddedName;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

UserStatRecord User(const std::string& name, std::uint16_t calls, std::uint16_t messages) {
  UserStatRecord user;
  user.Name = PaddedName(name);
  user.UserNumber = 9;
  user.Calls = calls;
  user.Messages = messages;
  user.Include = true;
  return user;
}

TEST(RunAdditionsTest, TheCallersWithWhatTheirCallsCountedInTheCompiledTablesOrder) {
  CallerGains gains;
  gains[PaddedName("ANNA")] = {2, 3, 0, 0, 0, 0, 0};
  gains[PaddedName("TWIN")] = {1, 0, 0, 0, 0, 1, 0};
  gains[PaddedName("FULL")] = {5, 2, 0, 0, 0, 0, 0};  // beyond the data file's limit
  gains[PaddedName("CARL")] = {1, 0, 0, 0, 0, 0, 0};
  UserTable compiled;
  compiled.Append(User("FULL", 65535, 9));
  compiled.Append(User("ANNA", 12, 4));
  compiled.Append(User("TWIN", 5, 0));  // the name where the tally counted its calls
  compiled.Append(User("BERT", 5, 0));  // no call
  compiled.Append(User("TWIN", 4, 0));
  compiled.Append(User("CARL", 1, 0));  // new
  const std::vector<CallerAdditions> added = RunAdditions(gains, compiled);
  ASSERT_EQ(added.size(), 4u);
  EXPECT_EQ(added[0].name, PaddedName("FULL"));
  EXPECT_EQ(added[0].counts[0], 5u);
  EXPECT_EQ(added[0].counts[1], 2u);
  EXPECT_EQ(added[1].name, PaddedName("ANNA"));
  EXPECT_EQ(added[1].userNumber, 9);
  EXPECT_EQ(added[1].counts[1], 3u);
  EXPECT_EQ(added[2].name, PaddedName("TWIN"));
  EXPECT_EQ(added[2].counts[5], 1u);
  EXPECT_EQ(added[3].name, PaddedName("CARL"));
}

std::string Call(const std::string& name, int number, int messages, bool normally) {
  std::string text = std::string(60, '-') + "\r\n";
  text += "21:14 " + name + " [14400 BAUD] at 06-05-91\r\n";
  text += "21:14 User number:     " + std::to_string(number) + ".\r\n";
  for (int i = 0; i < messages; ++i) text += "21:15 Line message left to ALL\r\n";
  text += "21:16 Downloaded GAMES.ZIP\r\n";
  text += normally ? "21:20 Logged off normally\r\n" : "21:20 Carrier lost\r\n";
  return text;
}

class RunsAtSetTimes : public ::testing::Test {
 protected:
  // Adds the calls to the log and runs zentary at `local` (UTC offset `offset`).
  void RunAt(DateTime local, int offset, const std::string& calls) {
    log_ += calls;
    WriteFile("ACTIVITY.LOG", log_);
    TestServices t;
    t.clock.Set(local, offset);
    const char* argv[] = {"zentary", "--quiet"};
    ASSERT_EQ(ZentaryMain(t.services, 2, argv), 0) << t.console.text();
  }
  History Read() {
    TestServices t;
    return ReadHistory(t.services);
  }
  // The calls of ANNA in `period` as seen on `today`.
  int AnnasCalls(Period period, DateTime today) {
    TestServices t;
    UserTable table;
    LoadUserTable(t.services, table);
    const UserTable counts = PeriodTable(Read(), table, PeriodDays(period, DayNumber(today)));
    for (int slot = 1; slot <= counts.UserCount(); ++slot) {
      if (counts[slot].Name == PaddedName("ANNA BERG")) return counts[slot].Calls;
    }
    return -1;
  }
  ScratchDirectory dir_;
  std::string log_;
};

TEST_F(RunsAtSetTimes, EachRunKeepsItsTimeItsAdditionsAndItsCalls) {
  RunAt({2026, 12, 21, 9, 30, 0}, 60,
        Call("Anna Berg", 3, 2, true) + Call("Carl Doe", 4, 0, false) +
            Call("Anna Berg", 3, 1, true));
  RunAt({2026, 12, 21, 10, 30, 0}, 60, "");  // nothing new: no run kept
  RunAt({2026, 12, 21, 11, 30, 0}, 60, Call("Carl Doe", 4, 0, true));
  const History history = Read();
  ASSERT_EQ(history.runs.size(), 2u);
  EXPECT_EQ(history.runs[0].time.local.hour, 9);
  EXPECT_EQ(history.runs[0].time.utcOffsetMinutes, 60);
  ASSERT_EQ(history.runs[0].callers.size(), 2u);
  EXPECT_EQ(history.runs[0].callers[0].name, PaddedName("ANNA BERG"));
  EXPECT_EQ(history.runs[0].callers[0].userNumber, 3);
  const std::array<std::uint32_t, kCategoryCount> anna = {2, 3, 0, 2, 0, 0, 0};
  EXPECT_EQ(history.runs[0].callers[0].counts, anna);
  EXPECT_EQ(history.runs[0].callers[1].counts[5], 1u);  // Carl's carrier drop
  ASSERT_EQ(history.runs[1].callers.size(), 1u);
  EXPECT_EQ(history.runs[1].callers[0].name, PaddedName("CARL DOE"));

  ASSERT_EQ(history.lastCalls.size(), 4u);
  const LastCall& carl = history.lastCalls[1];
  EXPECT_EQ(carl.name, PaddedName("CARL DOE"));
  EXPECT_EQ(carl.userNumber, 4);
  EXPECT_EQ(carl.log, "ACTIVITY.LOG");
  EXPECT_EQ(carl.compiled.local.hour, 9);
  EXPECT_EQ(carl.downloads, 1);
  EXPECT_FALSE(carl.endedNormally);
  EXPECT_EQ(history.lastCalls[2].messages, 1);
  EXPECT_TRUE(history.lastCalls[3].endedNormally);
  EXPECT_EQ(history.lastCalls[3].compiled.local.hour, 11);
}

TEST_F(RunsAtSetTimes, TheLastHundredCallsOfARunOverSeveralLogsKeepTheirLogs) {
  WriteFile("Zentary.NOD", "NODE2.LOG\r\n");
  std::string node2;
  for (int n = 1; n <= 70; ++n) node2 += Call("Node Two", 100 + n, 0, true);
  WriteFile("NODE2.LOG", node2);
  std::string calls;
  for (int n = 1; n <= 60; ++n) calls += Call("Node One", n, 0, n % 2 == 0);
  RunAt({2026, 12, 21, 9, 30, 0}, 60, calls);
  const History history = Read();
  ASSERT_EQ(history.lastCalls.size(), kLastCallsKept);
  EXPECT_EQ(history.lastCalls[0].log, "ACTIVITY.LOG");
  EXPECT_EQ(history.lastCalls[0].userNumber, 31);  // the first 30 of 130 fell out
  EXPECT_EQ(history.lastCalls[29].userNumber, 60);
  EXPECT_TRUE(history.lastCalls[29].endedNormally);
  EXPECT_EQ(history.lastCalls[30].log, "NODE2.LOG");
  EXPECT_EQ(history.lastCalls[30].userNumber, 101);
  EXPECT_EQ(history.lastCalls[99].userNumber, 170);
  ASSERT_EQ(history.runs.size(), 1u);
  ASSERT_EQ(history.runs[0].callers.size(), 2u);
  EXPECT_EQ(history.runs[0].callers[0].counts[0] + history.runs[0].callers[1].counts[0], 130u);
}

// Monday, Wednesday and the next Monday, across the end of October, when the clocks go back
// an hour (the UTC offset changes from +02:00 to +01:00 in the night to Sunday).
TEST_F(RunsAtSetTimes, CallsLandInTheirDayWeekAndMonthAcrossAMonthsEndAndAnOffsetChange) {
  const std::string anna = Call("Anna Berg", 3, 0, true);
  RunAt({2026, 10, 19, 23, 55, 0}, 120, anna);                   // Monday
  RunAt({2026, 10, 21, 0, 5, 0}, 120, anna + anna);              // Wednesday
  RunAt({2026, 10, 26, 0, 10, 0}, 60, anna + anna + anna);       // the next Monday
  RunAt({2026, 11, 1, 0, 0, 0}, 60, anna + anna + anna + anna);  // Sunday, a new month

  EXPECT_EQ(AnnasCalls(Period::kToday, {2026, 10, 21}), 2);
  EXPECT_EQ(AnnasCalls(Period::kWeek, {2026, 10, 21}), 3);
  EXPECT_EQ(AnnasCalls(Period::kWeek, {2026, 10, 25}), 3);  // Sunday of that week
  EXPECT_EQ(AnnasCalls(Period::kToday, {2026, 10, 26}), 3);
  EXPECT_EQ(AnnasCalls(Period::kWeek, {2026, 10, 26}), 7);  // with Sunday 1st
  EXPECT_EQ(AnnasCalls(Period::kMonth, {2026, 10, 31}), 6);
  EXPECT_EQ(AnnasCalls(Period::kWeek, {2026, 11, 1}), 7);
  EXPECT_EQ(AnnasCalls(Period::kMonth, {2026, 11, 1}), 4);
  EXPECT_EQ(AnnasCalls(Period::kToday, {2026, 11, 2}), 0);
}

// A caller whose all-time calls have reached the data file's limit still counts in every
// period, and so do his activities beyond their limits.
TEST_F(RunsAtSetTimes, ACallerAtTheCountersLimitStillCountsInEveryPeriod) {
  UserTable table;
  UserStatRecord full = User("ANNA BERG", 65535, 65534);
  full.CarrierDrops = 65535;
  table.Append(full);
  table.Append(User("CARL DOE", 7, 0));
  WriteFile(kDataFileName, EncodeUserTable(table, true));
  std::string calls;
  for (int n = 0; n < 5; ++n) calls += Call("Anna Berg", 3, 1, false);
  RunAt({2026, 12, 21, 9, 30, 0}, 60, calls + Call("Carl Doe", 4, 0, true));
  RunAt({2026, 12, 22, 9, 30, 0}, 60, Call("Anna Berg", 3, 0, true));

  for (const auto& [period, day, expected] : {std::tuple{Period::kToday, DateTime{2026, 12, 21}, 5},
                                              std::tuple{Period::kWeek, DateTime{2026, 12, 22}, 6},
                                              std::tuple{Period::kMonth, DateTime{2026, 12, 31}, 6},
                                              std::tuple{Period::kYear, DateTime{2026, 12, 31}, 6},
                                              std::tuple{Period::kYear, DateTime{2027, 1, 1}, 0}}) {
    EXPECT_EQ(AnnasCalls(period, day), expected) << day.day;
  }
  const History history = Read();
  ASSERT_FALSE(history.runs.empty());
  const std::array<std::uint32_t, kCategoryCount> anna = {5, 5, 0, 5, 0, 5, 0};
  EXPECT_EQ(history.runs[0].callers[0].counts, anna);
  TestServices t;
  UserTable loaded;
  LoadUserTable(t.services, loaded);
  const std::vector<DayFigures> days =
      RecentDays(history, Participants(loaded), DayNumber(DateTime{2026, 12, 22}));
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].counts[0], 6u);  // Anna's 5 and Carl's
  EXPECT_EQ(days[1].counts[0], 1u);
}

TEST_F(RunsAtSetTimes, ADamagedHistoryIsReportedAndStartedAfreshWithoutTouchingTheTotals) {
  RunAt({2026, 12, 21, 9, 30, 0}, 60, Call("Anna Berg", 3, 0, true));
  const std::string data = ReadFile("Zentary.DAT");
  WriteFile(kHistoryFileName, "ZENTHIS\x1A garbage");
  log_ += Call("Anna Berg", 3, 0, true);
  WriteFile("ACTIVITY.LOG", log_);
  TestServices t;
  t.clock.Set({2026, 12, 21, 10, 0, 0}, 60);
  const char* argv[] = {"zentary", "--quiet"};
  ASSERT_EQ(ZentaryMain(t.services, 2, argv), 0) << t.console.text();
  EXPECT_NE(t.console.text().find("Zentary.HIS is damaged or no history file; history starts "
                                  "afresh."),
            std::string::npos)
      << t.console.text();
  EXPECT_NE(ReadFile("Zentary.DAT"), data);  // the run went on and counted the call
  const History history = Read();
  ASSERT_EQ(history.runs.size(), 1u);
  EXPECT_EQ(history.runs[0].time.local.hour, 10);
  EXPECT_EQ(history.lastCalls.size(), 1u);
}

}  // namespace
}  // namespace zentary
