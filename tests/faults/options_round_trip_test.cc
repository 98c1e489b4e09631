// Settings outside the ranges the screens allow are taken as read; saved again, they must
// still read back, or the next program to start ends on an unreadable options file.

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "shared/options.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

TEST(OptionsRoundTripTest, NumbersThatFillTheirFieldsStillReadBackOneByOne) {
  ScratchDirectory dir;
  TestServices test;
  struct Case {
    std::int16_t frame, heading;
    std::int8_t category;
  };
  for (const Case& c : {Case{1121, -10, -10}, Case{-100, 999, -128}, Case{15, 0, 127}}) {
    OptionsRecord options = DefaultOptions();
    options.Version = kOptionsVersion;
    options.Frame = c.frame;
    options.Heading = c.heading;
    options.Triples[1].Categories = {c.category, 4, c.category};
    SaveOptions(test.services, options);
    OptionsRecord loaded;
    ASSERT_NO_THROW(LoadOptions(test.services, loaded)) << ReadFile("Zentary.OPT");
    EXPECT_EQ(loaded.Frame, c.frame);
    EXPECT_EQ(loaded.Heading, c.heading);
    EXPECT_EQ(loaded.Triples[1].Categories, options.Triples[1].Categories);
    EXPECT_EQ(FormatOptionsFile(loaded), FormatOptionsFile(options));
  }
  // Values within their fields keep the fixed layout byte for byte.
  OptionsRecord options = DefaultOptions();
  options.Version = kOptionsVersion;
  EXPECT_NE(FormatOptionsFile(options).find("\r\n  1 11 12 15 10 14 13\r\n"), std::string::npos);
  EXPECT_NE(FormatOptionsFile(options).find("\r\nZentyTR2  15  1  4  8\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zentary::testing
