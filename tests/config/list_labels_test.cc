// The labels of the lists on zentinst's screens, one for every row of the catalogue.

#include "config/list_labels.h"

#include <gtest/gtest.h>

#include <set>

#include "shared/catalogue.h"

namespace zentary::testing {
namespace {

TEST(ListLabelsTest, EveryListHasItsOwnLabelAndNoOtherNumberHasOne) {
  std::set<std::string> labels;
  for (const ListRow& row : kListRows) {
    const std::string label = ListLabel(row.id);
    EXPECT_EQ(label, row.label);
    EXPECT_LE(label.size(), 15u) << label;
    labels.insert(label);
  }
  EXPECT_EQ(labels.size(), static_cast<std::size_t>(kListCount));
  for (int outside : {-1, kListCount, 127}) EXPECT_EQ(ListLabel(outside), "") << outside;
}

}  // namespace
}  // namespace zentary::testing
