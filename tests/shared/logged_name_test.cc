#include "shared/logged_name.h"

#include <gtest/gtest.h>

namespace zentary {
namespace {

TEST(LoggedNameTest, CutsAtTheFieldOrAfterTheBlankThatStandsBeforeTheName) {
  const struct {
    const char* name;
    const char* atField;
    const char* afterBlank;
  } cases[] = {
      {"ann", "ANN", "ANN"},
      {"Maximilian Schneide", "MAXIMILIAN SCHNEIDE", "MAXIMILIAN SCHNEIDE"},
      {"Maximilian Schneider", "MAXIMILIAN SCHNEIDER", "MAXIMILIAN SCHNEIDE"},
      {"Maximilian Schneider-Vogt", "MAXIMILIAN SCHNEIDER", "MAXIMILIAN SCHNEIDE"},
      {"Maximilian Schneid r", "MAXIMILIAN SCHNEID R", "MAXIMILIAN SCHNEID"},
      {"John [SYSOP]", "JOHN", "JOHN"},
      {"\201ber", "\232BER", "\232BER"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoggedNameAtField(c.name), c.atField) << c.name;
    EXPECT_EQ(LoggedNameAfterBlank(c.name), c.afterBlank) << c.name;
  }
}

}  // namespace
}  // namespace zentary
