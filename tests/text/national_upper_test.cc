#include "text/national_upper.h"

#include <gtest/gtest.h>

#include <string>

namespace zentary {
namespace {

// Texts are upper-cased several characters at a time where they are plain ASCII; every byte
// at every position of a text must still map as the table says.
TEST(NationalUpperTest, EveryByteAtEveryPositionMapsByTheTable) {
  EXPECT_EQ(NationalUpper('a'), 'A');
  EXPECT_EQ(NationalUpper('z'), 'Z');
  EXPECT_EQ(NationalUpper('{'), '{');
  EXPECT_EQ(NationalUpper('`'), '`');
  EXPECT_EQ(NationalUpper(129), 154);
  EXPECT_EQ(NationalUpper(130), 144);
  EXPECT_EQ(NationalUpper(168), 168);
  for (int prefix = 0; prefix < 17; ++prefix) {
    for (int c = 0; c < 256; ++c) {
      std::string text(static_cast<std::size_t>(prefix), 'q');
      text.push_back(static_cast<char>(c));
      text += "mixed Case text";
      std::string expected;
      for (char ch : text) {
        expected.push_back(static_cast<char>(NationalUpper(static_cast<unsigned char>(ch))));
      }
      UpperCaseNational(text);
      ASSERT_EQ(text, expected) << "byte " << c << " after " << prefix;
    }
  }
}

}  // namespace
}  // namespace zentary
