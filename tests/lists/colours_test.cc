/*
 * Checks the ANSI escape sequences that colour options turn into. The tests change the fixture's
 * options, call Colours() to refill the appearance strings, then compare those; an option changed
 * afterwards shows up only after another call. With false the call empties the ten strings, which
 * is how a plain list gets no sequences.
 */
#include "lists/colours.h"

#include <gtest/gtest.h>

#include "support/list_fixture.h"

namespace zentary::testing {
namespace {

TEST(ColoursTest, DefaultOptionsGiveTheirSequences) {
  ListFixture f;
  f.Colours();
  const ListAppearance& a = f.appearance;
  EXPECT_EQ(a.ClearScreen, "\x1b[2J");
  EXPECT_EQ(a.Background, "\x1b[0;44m");
  EXPECT_EQ(a.Frame, "\x1b[1;36m");
  EXPECT_EQ(a.Heading, "\x1b[1;31m");
  EXPECT_EQ(a.Integer, "\x1b[1;37m");
  EXPECT_EQ(a.Name, "\x1b[1;33m");
  EXPECT_EQ(a.Value, "\x1b[1;35m");
  EXPECT_EQ(a.Legend, "\x1b[1;32m");
  EXPECT_EQ(a.Credit, "\x1b[33m");
  EXPECT_EQ(a.Closing, "\x1b[1;33;40m");
  f.Colours(false);
  for (const std::string* s : {&a.ClearScreen, &a.Background, &a.Frame, &a.Heading, &a.Integer,
                               &a.Name, &a.Value, &a.Legend, &a.Credit, &a.Closing}) {
    EXPECT_EQ(*s, "");
  }
}

TEST(ColoursTest, EveryIndexAndIndexesOutOfRangeUseTheirLowFourBits) {
  ListFixture f;
  OptionsRecord& o = f.options;
  const char* foreground[16] = {"0;30", "0;34", "0;32", "0;36", "0;31", "0;35", "0;33", "0;37",
                                "1;30", "1;34", "1;32", "1;36", "1;31", "1;35", "1;33", "1;37"};
  for (int index = 0; index < 16; ++index) {
    o.Background = static_cast<std::int16_t>(index);
    o.Frame = static_cast<std::int16_t>(index);
    f.Colours();
    // Index 9 gives "1;34" for the frame; changing character 2 from '3' to '4' makes it "1;44" for
    // the background.
    std::string code = foreground[index];
    EXPECT_EQ(f.appearance.Frame, "\x1b[" + code + "m");
    code[2] = '4';  // the background table differs only in the ten's digit
    EXPECT_EQ(f.appearance.Background, "\x1b[" + code + "m");
  }
  // 16 + 4 keeps 4 in its low four bits; -1 and 255 both keep 15, so both end as "1;37".
  o.Heading = 16 + 4;
  o.Name = -1;
  o.Value = 255;
  f.Colours();
  EXPECT_EQ(f.appearance.Heading, "\x1b[0;31m");
  EXPECT_EQ(f.appearance.Name, "\x1b[1;37m");
  EXPECT_EQ(f.appearance.Value, "\x1b[1;37m");
}

}  // namespace
}  // namespace zentary::testing
