// The sample board's example template as zentary filled it, read through the interpreter as
// zentview and the site read every bulletin: the plain and the colour file show the same
// characters, the colours are the template's, and README shows what a caller's terminal does.

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_directory.h"
#include "text/cp437.h"
#include "view/ansi_interpreter.h"
#include "view/screen_title.h"
#include "view/terminal_render.h"
#include "view_test_support.h"

namespace zentary::testing {
namespace {

const std::string kFixtures = std::string(ZENTARY_SOURCE_DIR) + "/tests/fixtures/templates/";

TEST(TemplateScreensTest, AFilledTemplateShowsLikeAnyBulletin) {
  const ScreenGrid plain = InterpretAnsi(ReadFile(kFixtures + "ZentyOWN.ASC"));
  const ScreenGrid colour = InterpretAnsi(ReadFile(kFixtures + "ZentyOWN.SCR"));
  EXPECT_EQ(ScreenText(plain), ScreenText(colour));
  EXPECT_TRUE(colour.cleared);
  EXPECT_EQ(Cp437ToUtf8(ScreenTitle(colour)),
            "THE SAMPLE BOARD" + std::string(43, ' ') + "03-24-91 23:30");
  // The names in white and the figures in bright green on black, as the template draws them.
  EXPECT_EQ(colour.rows[5][2].character, 'S');
  EXPECT_EQ(colour.rows[5][2].attribute, 0x07);
  EXPECT_EQ(colour.rows[5][18].character, '4');
  EXPECT_EQ(colour.rows[5][18].attribute, 0x0A);

  // README's picture of it is the terminal's text.
  const std::string readme = ReadFile(std::string(ZENTARY_SOURCE_DIR) + "/README.md");
  const std::string shown = RenderForTerminal(colour, false);
  EXPECT_NE(readme.find("```\n" + shown), std::string::npos) << shown;
}

}  // namespace
}  // namespace zentary::testing
