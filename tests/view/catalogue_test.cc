// Every row of the catalogue in what zentview makes of it: each list's and category's key in
// stats.json, each period's key there, each category's label on the summary, and each period
// the summary shows under its heading.

#include <gtest/gtest.h>

#include "shared/catalogue.h"
#include "view/history_json.h"
#include "view/history_markup.h"
#include "view/stats_json.h"
#include "view/summary_page.h"

namespace zentary::testing {
namespace {

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Figures with one user placed first on every list, and every period told.
BoardStats EveryRowStats() {
  BoardStats stats;
  stats.hasData = true;
  for (int id = 0; id < kListCount; ++id) {
    if (id != kNewestUsers) stats.rankedLists.push_back(id);
  }
  UserFigures& user = stats.users.emplace_back();
  user.name = "ANNA BERG";
  user.places.fill(1);
  for (int p = 0; p < kPeriodCount; ++p) stats.history.periods[p].period = kPeriodRows[p].id;
  return stats;
}

TEST(ViewCatalogueTest, StatsJsonNamesEveryListCategoryAndPeriodByItsKey) {
  const std::string json = StatsJson(EveryRowStats());
  for (const ListRow& row : kListRows) {
    if (row.id == kNewestUsers) continue;  // ranked from the board's user file, not the table
    EXPECT_TRUE(Holds(json, std::string("\"") + row.jsonKey + "\": 1")) << row.jsonKey;
  }
  for (const CategoryRow& row : kCategoryRows) {
    // in the weights, the totals and the user's counts
    const std::string key = std::string("\"") + row.jsonKey + "\": 0";
    const std::size_t first = json.find(key);
    ASSERT_NE(first, std::string::npos) << row.jsonKey;
    EXPECT_NE(json.find(key, json.find(key, first + 1) + 1), std::string::npos) << row.jsonKey;
  }
  for (const PeriodRow& row : kPeriodRows) {
    EXPECT_TRUE(Holds(json, std::string("\"") + row.jsonKey + "\": {\"since\"")) << row.jsonKey;
  }
}

TEST(ViewCatalogueTest, HistoryJsonGivesEveryPeriodItsTotalsOfEveryCategory) {
  const std::string json = HistoryJsonMembers(EveryRowStats().history);
  for (const PeriodRow& period : kPeriodRows) {
    const std::size_t at = json.find(std::string("\"") + period.jsonKey + "\": ");
    ASSERT_NE(at, std::string::npos) << period.jsonKey;
    const std::string object = json.substr(at, json.find('\n', at) - at);
    for (const CategoryRow& category : kCategoryRows) {
      EXPECT_TRUE(Holds(object, std::string("\"") + category.jsonKey + "\": 0"))
          << period.jsonKey << " " << category.jsonKey;
    }
  }
}

TEST(ViewCatalogueTest, TheSummaryLabelsEveryTotalAndShowsThePeriodsItsRowsAskFor) {
  const BoardStats stats = EveryRowStats();
  const OptionsRecord options = DefaultOptions();
  const std::string summary = SummaryMarkup(stats, options);
  for (const CategoryRow& row : kCategoryRows) {
    EXPECT_TRUE(Holds(summary, std::string("<th scope=\"row\">") + row.totalLabel + "</th>"))
        << row.totalLabel;
  }
  const std::string history = HistoryMarkup(stats.history, options);
  for (const PeriodRow& row : kPeriodRows) {
    const std::string section = std::string("<section class=\"period\" id=\"") + row.jsonKey +
                                "\">\n<h2>" + row.heading + " ";
    EXPECT_EQ(Holds(history, section), row.inSummary) << row.jsonKey;
  }
}

}  // namespace
}  // namespace zentary::testing
