#include "shared/period_figures.h"

#include <gtest/gtest.h>

#include "shared/calendar.h"
#include "support/users.h"

namespace zentary {
namespace {

using testing::PaddedName;

int Day(int year, int month, int day) { return DayNumber(DateTime{year, month, day}); }

TEST(PeriodDaysTest, TodayTheWeekFromMondayTheMonthAndTheYearAcrossTheirEnds) {
  struct Case {
    Period period;
    DateTime today;
    DateTime first;
    DateTime last;
  } cases[] = {
      {Period::kToday, {2026, 12, 23}, {2026, 12, 23}, {2026, 12, 23}},
      {Period::kWeek, {2026, 12, 21}, {2026, 12, 21}, {2026, 12, 27}},  // a Monday
      {Period::kWeek, {2026, 12, 27}, {2026, 12, 21}, {2026, 12, 27}},  // a Sunday
      {Period::kWeek, {2027, 1, 1}, {2026, 12, 28}, {2027, 1, 3}},      // across the year's end
      {Period::kMonth, {2026, 12, 31}, {2026, 12, 1}, {2026, 12, 31}},
      {Period::kMonth, {2024, 2, 10}, {2024, 2, 1}, {2024, 2, 29}},
      {Period::kYear, {2026, 12, 31}, {2026, 1, 1}, {2026, 12, 31}},
      {Period::kYear, {2027, 1, 1}, {2027, 1, 1}, {2027, 12, 31}},
      {Period::kYear, {2024, 2, 29}, {2024, 1, 1}, {2024, 12, 31}},
  };
  for (const Case& c : cases) {
    const DayRange range = PeriodDays(c.period, DayNumber(c.today));
    EXPECT_EQ(range.first, DayNumber(c.first)) << c.today.month << "-" << c.today.day;
    EXPECT_EQ(range.last, DayNumber(c.last)) << c.today.month << "-" << c.today.day;
  }
}

class PeriodFiguresTest : public ::testing::Test {
 protected:
  PeriodFiguresTest() {
    for (const char* name : {"ANNA", "BERT", "CARL", "DORA"}) {
      UserStatRecord user;
      user.Name = PaddedName(name);
      // These totals must not leak into a period's figures: ANNA's day below has to show 32, not
      // 132.
      user.Calls = 100;
      // Made a string first, because comparing the bare pointers would compare addresses, not
      // text.
      user.Include = std::string(name) != "CARL";
      table.Append(user);
    }
  }
  // Puts the run straight into the history, so nothing is folded or dropped on the way. Messages
  // are twice the calls, which tells the two columns apart.
  void AddRun(DateTime local, int offset, const std::string& name, std::uint32_t calls) {
    CallerAdditions caller{PaddedName(name), 1, {}};
    caller.counts = {calls, calls * 2, 0, 0, 0, 0, 0};
    history.runs.push_back(HistoryRun{RunTime{local, offset}, {caller}});
  }
  UserTable table;
  History history;
};

// The calls are powers of two, so each sum names its runs: ANNA's week is 2 + 32 = 34, without the
// 1 from November. EMIL is not in the table and gets no row, while CARL keeps a row with zero.
TEST_F(PeriodFiguresTest, EachUserTakesWhatTheRunsOfThePeriodAdded) {
  AddRun({2026, 11, 30, 23, 59, 0}, 60, "ANNA", 1);  // the month before
  AddRun({2026, 12, 21, 0, 10, 0}, 60, "ANNA", 2);   // Monday
  AddRun({2026, 12, 23, 12, 0, 0}, 60, "BERT", 4);   // Wednesday
  AddRun({2026, 12, 23, 13, 0, 0}, 60, "CARL", 8);   // excluded
  AddRun({2026, 12, 23, 14, 0, 0}, 60, "EMIL", 16);  // purged
  AddRun({2026, 12, 23, 15, 0, 0}, 120, "ANNA", 32);
  const int wednesday = Day(2026, 12, 23);
  const UserTable today = PeriodTable(history, table, PeriodDays(Period::kToday, wednesday));
  ASSERT_EQ(today.UserCount(), 4);
  EXPECT_EQ(today[1].Calls, 32);
  EXPECT_EQ(today[1].Messages, 64);
  EXPECT_EQ(today[2].Calls, 4);
  EXPECT_EQ(today[3].Calls, 0);  // excluded: not counted
  EXPECT_FALSE(today[3].Include);
  EXPECT_EQ(PeriodTable(history, table, PeriodDays(Period::kWeek, wednesday))[1].Calls, 34);
  EXPECT_EQ(PeriodTable(history, table, PeriodDays(Period::kMonth, wednesday))[1].Calls, 34);
  // A new week begins on this Monday but the month goes on, so the week shows 0 and the month
  // still 34.
  const int nextMonday = Day(2026, 12, 28);
  EXPECT_EQ(PeriodTable(history, table, PeriodDays(Period::kWeek, nextMonday))[1].Calls, 0);
  EXPECT_EQ(PeriodTable(history, table, PeriodDays(Period::kMonth, nextMonday))[1].Calls, 34);
}

TEST_F(PeriodFiguresTest, DaysRunFromTheFirstRunOnAndHoursByTheRunsLocalTime) {
  Participants participants(table);
  // With no runs there is no first day to start from, so the list is empty.
  EXPECT_TRUE(RecentDays(history, participants, Day(2026, 12, 23)).empty());
  AddRun({2026, 12, 21, 9, 0, 0}, 60, "ANNA", 1);
  AddRun({2026, 12, 23, 9, 30, 0}, 60, "BERT", 2);
  AddRun({2026, 12, 23, 21, 0, 0}, 60, "CARL", 4);  // excluded
  const std::vector<DayFigures> days = RecentDays(history, participants, Day(2026, 12, 24));
  // The 21st to the 24th make four entries; days without runs stay in as zeros, so the days follow
  // without gaps.
  ASSERT_EQ(days.size(), 4u);
  EXPECT_EQ(days[0].day, Day(2026, 12, 21));
  EXPECT_EQ(days[0].counts[0], 1u);
  EXPECT_EQ(days[1].counts[0], 0u);
  EXPECT_EQ(days[2].counts[0], 2u);
  EXPECT_EQ(days[2].counts[1], 4u);
  EXPECT_EQ(days[3].counts[0], 0u);
  const auto hours = CallsByHour(history, participants, Day(2026, 12, 24));
  // Hours are summed over the days: 1 call on the 21st and 2 on the 23rd, all in the hour from
  // 9:00.
  EXPECT_EQ(hours[9], 3u);
  EXPECT_EQ(hours[21], 0u);

  // A first run almost a year back would give hundreds of days; the list stops at kRecentDays.
  history.runs.clear();
  AddRun({2026, 1, 1, 9, 0, 0}, 60, "ANNA", 1);
  EXPECT_EQ(RecentDays(history, participants, Day(2026, 12, 24)).size(),
            static_cast<std::size_t>(kRecentDays));
}

TEST_F(PeriodFiguresTest, LastCallsAreNewestFirstOfTheUsersThatTakePart) {
  for (const char* name : {"ANNA", "CARL", "EMIL", "BERT", "DORA"}) {
    LastCall call;
    call.name = PaddedName(name);
    history.lastCalls.push_back(call);
  }
  Participants participants(table);
  const std::vector<LastCall> shown = LastCallsShown(history, participants, 2);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].name, PaddedName("DORA"));
  EXPECT_EQ(shown[1].name, PaddedName("BERT"));
  // Asking for more than there are gives what is left: ANNA, BERT and DORA, with CARL excluded and
  // EMIL not in the table.
  EXPECT_EQ(LastCallsShown(history, participants, 10).size(), 3u);
}

}  // namespace
}  // namespace zentary
