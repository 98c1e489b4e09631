/*
 * Checks the colour screen by scripting its keys, running it until Esc and comparing the text and
 * attributes it drew. The stepping of colours is also tested without a screen, by handing keys to
 * ApplyColourKey with a bare options record. The last test follows a change into the options file
 * and shows which changes stay in memory only.
 */
#include <gtest/gtest.h>

#include "config/colour_screen.h"
#include "config/menu_entries.h"
#include "shared/options.h"
#include "support/install_fixture.h"

namespace zentary::testing {
namespace {

using ColourScreenTest = InstallFixture;

// Takes the codes as int because values above 127 in a braced list of char would be a narrowing
// error where char is signed.
std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s.push_back(static_cast<char>(c));
  return s;
}

TEST_F(ColourScreenTest, SampleAndHelpLinesInTheChosenColours) {
  Type({kKeyEscape});
  ColourScreen(state);
  const ScreenImage& shown = Shown();
  // A full row is 73 wide: 35 characters in each half, the two edges and the divider. Rows without
  // a divider have 71 characters between the edges.
  const std::string h35(35, static_cast<char>(205));
  EXPECT_EQ(shown.TextAt(1, 1, 73),
            Bytes({201}) + std::string(71, static_cast<char>(205)) + Bytes({187}));
  EXPECT_EQ(shown.TextAt(2, 1, 73),
            Bytes({186}) + std::string(32, ' ') + "HEADING" + std::string(32, ' ') + Bytes({186}));
  EXPECT_EQ(shown.TextAt(3, 1, 73), Bytes({204}) + h35 + Bytes({209}) + h35 + Bytes({185}));
  std::string legend = std::string(14, ' ') + "LEGEND" + std::string(15, ' ');
  EXPECT_EQ(shown.TextAt(4, 1, 73), Bytes({186}) + legend + Bytes({179}) + legend + Bytes({186}));
  EXPECT_EQ(shown.TextAt(5, 1, 73), Bytes({204}) + h35 + Bytes({216}) + h35 + Bytes({185}));
  std::string place1 = "   1> NAME" + std::string(19, ' ') + "VALUE ";
  std::string place2 = "   2> NAME" + std::string(19, ' ') + "VALUE ";
  EXPECT_EQ(shown.TextAt(6, 1, 73), Bytes({186}) + place1 + Bytes({179}) + place2 + Bytes({186}));
  EXPECT_EQ(shown.TextAt(7, 1, 73), Bytes({200}) + h35 + Bytes({207}) + h35 + Bytes({188}));
  EXPECT_EQ(shown.TextAt(1, 74, 7), std::string(7, ' '));

  // Defaults: background 1, frame 11, heading 12, integer 15, legend 10, name 14, value 13.
  struct Colour {
    int row, column;
    std::uint8_t attr;
  };
  // An attribute is the background times 16 plus the colour, so heading 12 on background 1 is
  // 0x1C. In row 6 the place number has columns 2 to 7 and the name 8 to 11. The value colour
  // begins at column 12, in the gap before VALUE, and the blank at column 36 already has the frame
  // colour.
  for (const Colour& c :
       {Colour{1, 1, 0x1B}, Colour{2, 2, 0x1C}, Colour{2, 35, 0x1C}, Colour{4, 20, 0x1A},
        Colour{4, 37, 0x1B}, Colour{6, 2, 0x1F}, Colour{6, 6, 0x1F}, Colour{6, 7, 0x1F},
        Colour{6, 8, 0x1E}, Colour{6, 12, 0x1D}, Colour{6, 31, 0x1D}, Colour{6, 36, 0x1B},
        Colour{6, 37, 0x1B}, Colour{7, 73, 0x1B}}) {
    EXPECT_EQ(shown.At(c.row, c.column).attr, c.attr) << c.row << "," << c.column;
  }
  EXPECT_EQ(shown.TextAt(12, 1, 70),
            "Press lower case letters to increment colors, upper case to decrement.");
  EXPECT_EQ(shown.TextAt(13, 1, 40), "Press \"S\" to Save changes, <ESC> to exit");
  EXPECT_EQ(shown.TextAt(14, 1, 5), "     ");
  EXPECT_EQ(shown.TextAt(16, 1, 14), "B - Background");
  EXPECT_EQ(shown.TextAt(22, 1, 9), "V - Value");
  EXPECT_EQ(shown.At(16, 1).attr, 0x0E);
  EXPECT_EQ(screen.TextAttr() & 0x70, 0);  // background black again after Esc
}

TEST(ColourKeyTest, StepsWrapAsTheScreenSays) {
  struct Case {
    int start;
    int key;
    int expected;
  };
  // Backgrounds run from 0 to 7. A value of 20 is out of range: a step up wraps it to 0, but a
  // step down only takes one off and gives 19, since that direction wraps below 0 alone.
  const Case backgrounds[] = {{0, 'B', 7}, {7, 'b', 0}, {3, 'b', 4}, {20, 'b', 0}, {20, 'B', 19}};
  for (const Case& c : backgrounds) {
    OptionsRecord o;
    o.Background = static_cast<std::int16_t>(c.start);
    EXPECT_TRUE(ApplyColourKey(o, c.key));
    EXPECT_EQ(o.Background, c.expected) << c.start << " " << char(c.key);
  }
  const Case frames[] = {{0, 'F', 15}, {15, 'f', 0}, {7, 'f', 8}, {20, 'f', 0}, {20, 'F', 19}};
  for (const Case& c : frames) {
    OptionsRecord o;
    o.Frame = static_cast<std::int16_t>(c.start);
    EXPECT_TRUE(ApplyColourKey(o, c.key));
    EXPECT_EQ(o.Frame, c.expected) << c.start << " " << char(c.key);
  }
  // Each letter steps its own colour.
  OptionsRecord o;
  // The default Integer is 15, the top of the range, so this step wraps it to 0 and the upper-case
  // pass below brings it back.
  for (int key : {'h', 'i', 'l', 'n', 'v'}) ApplyColourKey(o, key);
  EXPECT_EQ(o.Heading, 13);
  EXPECT_EQ(o.Integer, 0);
  EXPECT_EQ(o.Legend, 11);
  EXPECT_EQ(o.Name, 15);
  EXPECT_EQ(o.Value, 14);
  for (int key : {'H', 'I', 'L', 'N', 'V'}) ApplyColourKey(o, key);
  EXPECT_EQ(o.Heading, 12);
  EXPECT_EQ(o.Integer, 15);
  EXPECT_EQ(o.Value, 13);
  // The false result tells that a key is no colour key; "s" is among them, so saving is left to
  // ColourScreen. The characters are made int because a braced list in a range-for must have a
  // single type.
  for (int key : {int{'1'}, int{'x'}, int{'s'}, kKeyUp, kKeyF1})
    EXPECT_FALSE(ApplyColourKey(o, key));
}

TEST_F(ColourScreenTest, EightStepsOfTheBackgroundComeBackAndOtherKeysOnlyRedraw) {
  // The background goes from 1 up to 7, then to 0 and back to 1, which takes eight steps.
  Type({'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', '7', kKeyDown, kKeyF1, kKeyEscape});
  ColourScreen(state);
  EXPECT_EQ(state.options.Background, 1);
  // Image 1 is the screen as the second key was awaited, so one "b" has been handled: background 2
  // with frame 11.
  EXPECT_EQ(backend.shownAtKey()[1].At(1, 1).attr, 0x2B);  // redrawn after each key
  EXPECT_EQ(Shown().At(1, 1).attr, 0x1B);
  EXPECT_FALSE(FileExists("Zentary.OPT"));
}

TEST_F(ColourScreenTest, SaveWritesTheColoursShownThenEscKeepsLaterChangesInMemory) {
  // The frame goes from 11 to 12, is saved, and goes on to 13 before Esc; hence 12 in the file and
  // 13 in memory.
  Type({'f', 'S', 'f', kKeyEscape});
  ColourScreen(state);
  EXPECT_EQ(state.options.Frame, 13);
  OptionsRecord saved = DefaultOptions();
  saved.Version = 250;
  saved.Frame = 12;
  EXPECT_EQ(ReadFile("Zentary.OPT"), FormatOptionsFile(saved));
  Type({'s', kKeyEscape});
  ColourScreen(state);
  // Background, frame and heading stand in three columns each. The frame of 13 left in memory by
  // the first visit is written now, and a small "s" saves as well.
  EXPECT_NE(ReadFile("Zentary.OPT").find("  1 13 12"), std::string::npos);
}

}  // namespace
}  // namespace zentary::testing
