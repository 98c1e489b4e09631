// The bulletins of the board over time that are no ranked list (the totals, the calls by the
// hour and by the day), byte for byte against fixtures, plain and in colour, at set times: an
// empty board, a board of one day, and a week across a year's end.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "lists/days_bulletin.h"
#include "lists/hours_bulletin.h"
#include "lists/totals_bulletin.h"
#include "shared/calendar.h"
#include "support/list_fixture.h"
#include "support/users.h"

namespace zentary::testing {
namespace {

const std::string kFixtures = std::string(ZENTARY_SOURCE_DIR) + "/tests/fixtures/bulletins/";

struct Board {
  const char* name;  // of the fixtures
  DateTime today;
  UserTable table;
  History history;
};

void AddRun(History& history, DateTime local, const std::string& name,
            std::array<std::uint32_t, kCategoryCount> counts) {
  history.runs.push_back(
      HistoryRun{RunTime{local, 60}, {CallerAdditions{PaddedName(name), 1, counts}}});
}

Board EmptyBoard() { return {"empty", {2026, 12, 23, 12, 0, 0}, {}, {}}; }

// Three callers (one of them left out of the statistics) on Wednesday 23 December.
Board OneDay() {
  Board board{"oneday", {2026, 12, 23, 23, 30, 0}, {}, {}};
  board.table = Users({{PaddedName("MARY ANN SMITH"), 7, 5, 1},
                       {PaddedName("JOHN DOE"), 5, 2},
                       {PaddedName("SYSOP"), 40}});
  board.table[3].Include = false;
  for (const auto& [slot, uploads, downloads, doors, violations] :
       {std::tuple{1, 2, 1, 2, 1}, std::tuple{2, 1, 3, 1, 0}}) {
    board.table[slot].Uploads = static_cast<std::uint16_t>(uploads);
    board.table[slot].Downloads = static_cast<std::uint16_t>(downloads);
    board.table[slot].DoorsOpened = static_cast<std::uint16_t>(doors);
    board.table[slot].SecurityViolations = static_cast<std::uint16_t>(violations);
  }
  AddRun(board.history, {2026, 12, 23, 0, 59, 0}, "JOHN DOE", {2, 1, 0, 3, 1, 0, 0});
  AddRun(board.history, {2026, 12, 23, 9, 59, 0}, "MARY ANN SMITH", {4, 5, 2, 1, 0, 1, 1});
  AddRun(board.history, {2026, 12, 23, 9, 59, 0}, "SYSOP", {9, 0, 0, 0, 0, 0, 0});
  AddRun(board.history, {2026, 12, 23, 21, 59, 0}, "MARY ANN SMITH", {3, 0, 0, 0, 2, 0, 0});
  AddRun(board.history, {2026, 12, 23, 23, 0, 0}, "JOHN DOE", {3, 1, 1, 0, 0, 0, 0});
  return board;
}

// Daily runs from 10 December to Friday 1 January, the busiest at the year's end.
Board YearEnd() {
  Board board{"yearend", {2027, 1, 1, 18, 0, 0}, {}, {}};
  board.table = Users({{PaddedName("ANNA BERG"), 900, 120, 4}, {PaddedName("CARL DOE"), 310, 4}});
  const int last = DayNumber(DateTime{2027, 1, 1});
  for (int day = DayNumber(DateTime{2026, 12, 10}); day <= last; ++day) {
    DateTime local = DateOfDay(day);
    local.hour = 8 + (day % 12);
    local.minute = 59;
    const auto calls = static_cast<std::uint32_t>(1 + (last - day) % 7 + (day == last ? 9 : 0));
    AddRun(board.history, local, "ANNA BERG", {calls, calls / 2, 0, 1, 0, calls % 2, 0});
    if (day % 3 == 0) AddRun(board.history, local, "CARL DOE", {1, 0, 1, 0, 1, 0, 0});
  }
  return board;
}

std::string Written(const std::string& name, const auto& write) {
  TestServices t;
  OutputFile file(t.services, name);
  write(file);
  file.Commit();
  return ReadFile(name);
}

TEST(HistoryBulletinsTest, TheTotalsTheHoursAndTheDaysByteForByte) {
  ScratchDirectory dir;
  OptionsRecord options = DefaultOptions();
  options.BoardName = "MY BOARD";
  const ListAppearance colour = ColourAppearance(options);
  for (const Board& board : {EmptyBoard(), OneDay(), YearEnd()}) {
    const int today = DayNumber(board.today);
    for (const bool inColour : {false, true}) {
      const ListAppearance& a = inColour ? colour : ListAppearance{};
      const std::string extension = inColour ? ".SCR" : ".ASC";
      const struct {
        const char* kind;
        std::string bytes;
      } written[] = {
          {"totals", Written("T",
                             [&](OutputFile& f) {
                               WriteTotalsBulletin(f, options.BoardName, board.table, board.history,
                                                   today, a);
                             })},
          {"hours", Written("H",
                            [&](OutputFile& f) {
                              WriteHoursBulletin(f, board.table, board.history, today, a);
                            })},
          {"days", Written("D",
                           [&](OutputFile& f) {
                             WriteDaysBulletin(f, board.table, board.history, today,
                                               kDefaultChartDays, a);
                           })},
      };
      for (const auto& bulletin : written) {
        const std::string fixture = kFixtures + board.name + "-" + bulletin.kind + extension;
        if (std::getenv("ZENTARY_WRITE_FIXTURES") != nullptr) WriteFile(fixture, bulletin.bytes);
        EXPECT_EQ(bulletin.bytes, ReadFile(fixture)) << fixture << "\n"
                                                     << Cp437ToUtf8(bulletin.bytes);
      }
    }
  }
}

}  // namespace
}  // namespace zentary::testing
