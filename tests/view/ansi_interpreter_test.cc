#include "view/ansi_interpreter.h"

#include <gtest/gtest.h>

#include "view_test_support.h"

namespace zentary::testing {
namespace {

std::string Text(std::string_view bytes) { return ScreenText(InterpretAnsi(bytes)); }
std::uint8_t AttributeOfLastCell(std::string_view bytes) {
  const ScreenGrid screen = InterpretAnsi(bytes);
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
  const Case cases[] = {
      {"CR LF ends a row", "AB\r\nC", "AB\nC"},
      {"a lone LF too", "AB\nC\n", "AB\nC\n"},
      {"CR alone goes back", "ABC\rx", "xBC"},
      {"erase display clears and homes", "AB\r\nCD\x1b[2JE", "E"},
      {"home overwrites", "ABC\r\nDEF\x1b[Hx\x1b[1;1Hy\x1b[fz", "zBC\nDEF"},
      {"a line of 80 and its end take one row", std::string(80, 'a') + "\r\nb",
       std::string(80, 'a') + "\nb"},
      {"the 81st character wraps", std::string(81, 'a'), std::string(80, 'a') + "\na"},
      {"control codes are characters", "\x01\x07\x08\x09\x0c\x1a\x7f\x00", "\x01\x07\x08\x09\x0c\x1a\x7f\x00"},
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
  const Case cases[] = {
      {"cursor movement", "A\x1b[5;10HB\x1b[3AC\x1b[2KD", "ABCD"},
      {"private modes", "A\x1b[?25lB\x1b[?1049hC", "ABC"},
      {"intermediate bytes", "A\x1b[1 qB", "AB"},
      {"two-byte escapes", "A\x1b" "cB\x1b(0C\x1b" "7D", "AB0CD"},
      {"erase display other than 2", "AB\x1b[J\x1b[0J\x1b[1JC", "ABC"},
      {"over-long parameters", "A\x1b[" + std::string(500, '1') + "mB", "AB"},
      {"an unterminated sequence at the end", "AB\x1b[1;3", "AB"},
      {"a lone escape at the end", "AB\x1b", "AB"},
      {"a control code breaks a sequence off", "A\x1b[31\r\nB", "A\nB"},
      {"a character above 127 breaks it off", "A\x1b[3\xC9" "B", "A\xC9" "B"},
      {"escape escape", "A\x1b\x1b[31mB", "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Text(c.bytes), c.text);
  }
}

TEST(AnsiInterpreterTest, SelectGraphicRendition) {
  struct Case {
    const char* what;
    std::string bytes;
    std::uint8_t attribute;
  };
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
  endless.Feed(std::string(3 * kMaxScreenRows, '\n'));
  endless.Feed("last");
  EXPECT_EQ(endless.screen().rows.size(), kMaxScreenRows);
  EXPECT_EQ(endless.screen().rows.back().size(), 4u);
}

}  // namespace
}  // namespace zentary::testing
