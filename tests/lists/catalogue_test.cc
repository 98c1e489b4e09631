// Every row of the catalogue in what the list files make of it: each list's title and heading,
// each counted activity in the points legend, and each period and list a Zentary.PER line may
// name.

#include <gtest/gtest.h>

#include <set>

#include "lists/list_layout.h"
#include "lists/period_bulletins.h"
#include "lists/period_requests.h"
#include "shared/catalogue.h"
#include "support/list_fixture.h"

namespace zentary::testing {
namespace {

TEST(ListsCatalogueTest, EveryListHasItsOwnTitleAndAHeading) {
  std::set<std::string> titles;
  for (const ListRow& row : kListRows) {
    EXPECT_STREQ(ListTitle(row.id), row.title);
    EXPECT_STREQ(ListHeading(row.id), row.heading);
    titles.insert(ListTitle(row.id));
  }
  EXPECT_EQ(titles.size(), static_cast<std::size_t>(kListCount));
}

TEST(ListsCatalogueTest, ThePointsLegendGivesEveryCategoryItsLabelAndWeight) {
  ListFixture f;
  for (int k = 0; k < kCategoryCount; ++k)
    f.options.Lists[k].Points = static_cast<std::int16_t>(100 + k);
  {
    OutputFile file(f.test.services, "LEGEND.TXT");
    WritePointsLegend(file, f.options);
    file.Commit();
  }
  const std::string legend = ReadFile("LEGEND.TXT");
  for (const CategoryRow& row : kCategoryRows) {
    std::string label = std::string("  ") + row.legendLabel;
    label.resize(28, '.');
    EXPECT_NE(legend.find(label + "   " + std::to_string(100 + row.list)), std::string::npos)
        << row.legendLabel << "\n"
        << legend;
  }
}

TEST(ListsCatalogueTest, EveryPeriodWithEveryListOfAKeywordIsABulletinAndNoOtherList) {
  TestServices t;
  for (const PeriodRow& period : kPeriodRows) {
    EXPECT_NE(std::string(PeriodTitle(period.id)).find(period.title), std::string::npos);
    for (const ListRow& list : kListRows) {
      const std::string word = list.periodKeyword ? list.periodKeyword : list.jsonKey;
      const std::vector<PeriodBulletin> bulletins =
          ParsePeriodRequests(t.services, DefaultOptions(),
                              std::string("ZentyPER ") + period.keyword + " " + word + " 10\r\n");
      ASSERT_EQ(bulletins.size(), list.periodKeyword ? 1u : 0u) << period.keyword << " " << word;
      if (bulletins.empty()) continue;
      EXPECT_EQ(bulletins[0].period, period.id);
      EXPECT_EQ(bulletins[0].listId, list.id);
    }
  }
}

}  // namespace
}  // namespace zentary::testing
