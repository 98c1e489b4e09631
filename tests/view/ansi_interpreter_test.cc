#include "view/ansi_interpreter.h"

#include <gtest/gtest.h>

#include "support/view_test_support.h"

namespace zentary::testing {
namespace {

std::string Text(std::string_view bytes) { return ScreenText(InterpretAnsi(bytes)); }
std::uint8_t AttributeOfLastCell(std::string_view bytes) {
  const ScreenGrid screen = InterpretAnsi(bytes);
  // Searches from the bottom, as trailing rows may be empty. The 0xFF below for a screen without
  // cells matches no expected attribute, so a lost "x" fails its case.
  for (auto row = screen.rows.rbegin(); row != screen.rows.rend(); ++row) {
    if (!row->empty()) return row->back().attribute;
  }
  return 0xFF;
}

TEST(AnsiInterpreterTest, CursorAndLineRules) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  // The wrap waits for the next character: 80 characters and CR LF use one row, and only an 81st
  // opens a second. In the home case x, y and z all land on the cell of the A. The control codes
  // end in a NUL, hence the explicit length of 8.
  const Case cases[] = {
      {"CR LF ends a row", "AB\r\nC", "AB\nC"},
      {"a lone LF too", "AB\nC\n", "AB\nC\n"},
      {"CR alone goes back", "ABC\rx", "xBC"},
      {"erase display clears and homes", "AB\r\nCD\x1b[2JE", "E"},
      {"home overwrites", "ABC\r\nDEF\x1b[Hx\x1b[1;1Hy\x1b[fz", "zBC\nDEF"},
      {"a line of 80 and its end take one row", std::string(80, 'a') + "\r\nb",
       std::string(80, 'a') + "\nb"},
      {"the 81st character wraps", std::string(81, 'a'), std::string(80, 'a') + "\na"},
      {"control codes are characters", std::string("\x01\x07\x08\x09\x0c\x1a\x7f\x00", 8),
       std::string("\x01\x07\x08\x09\x0c\x1a\x7f\x00", 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Text(c.bytes), c.text);
  }
}

TEST(AnsiInterpreterTest, OtherSequencesAreDroppedWhole) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  // A character that breaks a sequence off still takes effect itself: the CR LF ends the row and
  // \311 is shown. Some escapes are octal because a hexadecimal one would swallow a following
  // digit or letter from a to f, as in \033c.
  const Case cases[] = {
      {"cursor movement", "A\x1b[5;10HB\x1b[3AC\x1b[2KD", "ABCD"},
      {"private modes", "A\x1b[?25lB\x1b[?1049hC", "ABC"},
      {"intermediate bytes", "A\x1b[1 qB", "AB"},
      {"two-byte escapes", "A\033cB\0337C", "ABC"},
      {"escapes with intermediate bytes", "A\x1b(0B\x1b#8C\x1b%GD\x1b( \r\nE", "ABCD\nE"},
      {"erase display other than 2", "AB\x1b[J\x1b[0J\x1b[1JC", "ABC"},
      {"over-long parameters", "A\x1b[" + std::string(500, '1') + "mB", "AB"},
      {"an unterminated sequence at the end", "AB\x1b[1;3", "AB"},
      {"a lone escape at the end", "AB\x1b", "AB"},
      {"a control code breaks a sequence off", "A\x1b[31\r\nB", "A\nB"},
      {"a character above 127 breaks it off", "A\x1b[3\311B", "A\311B"},
      {"escape escape", "A\x1b\x1b[31mB", "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Text(c.bytes), c.text);
  }
}

// Control strings carry text that no terminal shows (window titles, links, pictures, private
// messages); none of it may reach the screen or the page's title.
TEST(AnsiInterpreterTest, ControlStringsAreDroppedToTheirEnd) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  // BEL ends an OSC but not a DCS, which runs on to ST (escape, backslash). An escape followed by
  // something else stays in the string, yet a second escape can still begin the ST. 0x90, 0x9C and
  // 0x9D are the one-byte DCS, ST and OSC of 8-bit terminals, and must show as characters here.
  const Case cases[] = {
      {"OSC to BEL", "A\x1b]0;a window title\aB", "AB"},
      {"OSC to ST", "A\x1b]8;;http://example.org/\x1b\\link\x1b]8;;\x1b\\B", "AlinkB"},
      {"DCS to ST", "A\x1bPq#0;2;0;0;0#0~~@@\x1b\\B", "AB"},
      {"BEL does not end a DCS", "A\x1bP1$q\x07m\x1b\\B", "AB"},
      {"SOS, PM and APC", "A\x1bXsos\x1b\\B\x1b^pm\x1b\\C\x1b_apc\x1b\\D", "ABCD"},
      {"line ends inside a string", "A\x1b]2;one\r\ntwo\r\n\aB", "AB"},
      {"an escape that is no ST stays inside", "A\x1b]2;x\x1b[31my\033cz\aB", "AB"},
      {"escape escape backslash ends it", "A\x1b_x\x1b\x1b\\B", "AB"},
      {"an unended string runs to the end of the file", "A\x1b]2;title\r\nmore\r\n", "A"},
      {"an unended DCS too", "A\x1bP\x07still inside\r\n", "A"},
      {"the PC's characters 0x90 0x9C 0x9D are no controls", "A\2350;x\234\220B",
       "A\2350;x\234\220B"},
      {"extended colours show nothing", "A\x1b[38;5;196mB\x1b[48;2;1;2;3mC", "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Text(c.bytes), c.text);
  }
}

TEST(AnsiInterpreterTest, ControlStringsRunAcrossFeeds) {
  const std::string bytes = "A\x1b]0;title\x1b\\B\x1bPdata\x1b\\C";
  // The cuts include both ends, where one feed is empty, and the place between the escape and the
  // backslash of each ST.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    AnsiInterpreter split;
    split.Feed(std::string_view(bytes).substr(0, cut));
    split.Feed(std::string_view(bytes).substr(cut));
    ASSERT_EQ(ScreenText(split.screen()), "ABC") << "cut at " << cut;
  }
}

TEST(AnsiInterpreterTest, SelectGraphicRendition) {
  struct Case {
    const char* what;
    std::string bytes;
    std::uint8_t attribute;
  };
  // The low three bits are the foreground, 0x08 bold, the next three the background and 0x80
  // blink. Red and blue trade places between ANSI and PC order: 31;44 gives foreground 4 on
  // background 1, 0x14. Extended colours consume their parameters, so in 48;5;5;5 the third 5 is
  // an index and only the last one blinks, 0x87; in 38;2;255;0;0;1 the final 1 is bold, 0x0F.
  const Case cases[] = {
      {"nothing set", "x", 0x07},
      {"PC order of the colours", "\x1b[31;44mx", 0x14},
      {"bold brightens the foreground", "\x1b[1;33mx", 0x0E},
      {"later codes add", "\x1b[44m\x1b[1m\x1b[36mx", 0x1B},
      {"reset clears background and bold", "\x1b[1;44m\x1b[0;32mx", 0x02},
      {"an empty list resets", "\x1b[1;44m\x1b[mx", 0x07},
      {"blink", "\x1b[5;1;37;41mx", 0xCF},
      {"unknown codes are ignored", "\x1b[31;7;8;22;39;49;90;107mx", 0x04},
      {"huge numbers are ignored", "\x1b[4294967327;99999999999999999999;32mx", 0x02},
      {"a sequence split by a broken one", "\x1b[35m\x1b[1\r\x1b[mx", 0x07},
      {"an indexed foreground is no blink", "\x1b[38;5;196mx", 0x07},
      {"a direct background is no bright", "\x1b[48;2;1;2;3mx", 0x07},
      {"an underline colour", "\x1b[58;5;1mx", 0x07},
      {"codes around extended colours count", "\x1b[31;38;5;1;48;2;0;0;0;44mx", 0x14},
      {"a code after the colour's own", "\x1b[38;2;255;0;0;1mx", 0x0F},
      {"an index of 5 and then blink", "\x1b[48;5;5;5mx", 0x87},
      {"an unknown form leaves the rest unread", "\x1b[38;1;5mx", 0x07},
      {"a form that runs short", "\x1b[44m\x1b[38;2;1;2mx", 0x17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AttributeOfLastCell(c.bytes), c.attribute);
  }
}

TEST(AnsiInterpreterTest, SequencesRunAcrossFeedsAndTheScreenStopsGrowing) {
  const std::string bytes = "\x1b[2J\x1b[1;44mA\x1b[0;31mB\r\nC";
  const ScreenGrid whole = InterpretAnsi(bytes);
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    AnsiInterpreter split;
    split.Feed(std::string_view(bytes).substr(0, cut));
    split.Feed(std::string_view(bytes).substr(cut));
    ASSERT_EQ(split.screen().rows, whole.rows) << "cut at " << cut;
  }

  AnsiInterpreter endless;
  endless.Feed("first\r\n");
  // These line ends run far past the limit without adding rows beyond it; "last" is then text
  // written below the kept rows, which sets rowsLeftOut.
  endless.Feed(std::string(3 * kMaxScreenRows, '\n'));
  endless.Feed("last");
  EXPECT_EQ(endless.screen().rows.size(), kMaxScreenRows);
  EXPECT_EQ(ScreenText(ScreenGrid{{endless.screen().rows.front()}}), "first");
  EXPECT_TRUE(endless.screen().rowsLeftOut);
}

// A bulletin's title is at its top: a text too long keeps its first rows, and only text written
// past them counts as left out.
TEST(AnsiInterpreterTest, TheFirstRowsAreKept) {
  std::string lines;
  for (std::size_t n = 1; n <= kMaxScreenRows; ++n) lines += "line " + std::to_string(n) + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    bool leftOut;
    std::string lastRow;
  };
  const Case cases[] = {
      {"exactly the rows kept, with line ends", lines, false, "line 10000"},
      {"and blank line ends after them", lines + "\r\n\n\r", false, "line 10000"},
      {"and sequences after them", lines + "\x1b[0m\x1b]0;x\x07", false, "line 10000"},
      {"a character more", lines + "x", true, "line 10000"},
      {"the last row wraps", lines.substr(0, lines.size() - 2) + std::string(80, '-'), true,
       "line 10000" + std::string(70, '-')},
      {"a screen clear past them starts afresh", lines + "\x1b[2Jnew", false, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenGrid screen = InterpretAnsi(c.bytes);
    // An upper bound rather than equality, because the case with the screen clear ends with far
    // fewer rows.
    EXPECT_LE(screen.rows.size(), kMaxScreenRows);
    EXPECT_EQ(screen.rowsLeftOut, c.leftOut);
    EXPECT_EQ(ScreenText(ScreenGrid{{screen.rows.back()}}), c.lastRow);
  }
}

}  // namespace
}  // namespace zentary::testing
