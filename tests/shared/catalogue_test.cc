// Every row of the catalogue in the board's files: each list's and triple list's default in
// the options file of a new installation, and each period's span of days.

#include <gtest/gtest.h>

#include <sstream>

#include "shared/calendar.h"
#include "shared/catalogue.h"
#include "shared/options.h"
#include "shared/period_figures.h"

namespace zentary {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(SharedCatalogueTest, ANewInstallationHasEveryListsAndTriplesDefaults) {
  const std::vector<std::string> lines = Lines(FormatOptionsFile(DefaultOptions()));
  for (const ListRow& row : kListRows) {
    const int points = row.id < kCategoryCount ? kCategoryRows[row.id].defaultPoints : 0;
    std::istringstream line(lines.at(9 + row.id));
    std::string name, down;
    int columns = 0, number = 0, weight = 0;
    line >> name >> down >> columns >> number >> weight;
    EXPECT_EQ(name, row.defaultFileName);
    EXPECT_EQ(number, row.defaultNumber) << name;
    EXPECT_EQ(weight, points) << name;
  }
  for (int t = 0; t < kTripleCount; ++t) {
    std::istringstream line(lines.at(9 + kListCount + t));
    std::string name;
    int number = 0;
    std::array<int, 3> categories{};
    line >> name >> number >> categories[0] >> categories[1] >> categories[2];
    EXPECT_EQ(name, kTripleRows[t].defaultFileName);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(categories[k], kTripleRows[t].defaultCategories[k]);
  }
}

TEST(SharedCatalogueTest, EveryPeriodSpansDaysThatHoldTodayAndGrowInItsOrder) {
  for (const DateTime date :
       {DateTime{2026, 12, 23}, DateTime{2027, 1, 1}, DateTime{2024, 2, 29}}) {
    const int today = DayNumber(date);
    int span = 0;
    for (const PeriodRow& row : kPeriodRows) {
      const DayRange days = PeriodDays(row.id, today);
      EXPECT_TRUE(days.Holds(today)) << row.jsonKey;
      EXPECT_GE(days.last - days.first, span) << row.jsonKey;  // a longer period holds more
      span = days.last - days.first;
    }
  }
}

}  // namespace
}  // namespace zentary
