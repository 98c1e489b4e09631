// zentview's rendering for a terminal on a console that refuses the virtual-terminal mode (a
// console double that is drawn with text attributes, 80 columns wide, wrapping as the Windows
// console does): every cell shows the character and the colour of the list file's screen.

#include <gtest/gtest.h>

#include <vector>

#include "lists/colours.h"
#include "lists/triple_list.h"
#include "support/view_test_support.h"
#include "text/attribute_console.h"
#include "text/cp437.h"
#include "view/ansi_interpreter.h"
#include "view/terminal_render.h"

namespace zentary::testing {
namespace {

// A console without the virtual-terminal mode (or with it, when `takesSequences`): cells of
// code page 437 glyphs and attributes; text that reaches the last column moves the cursor to
// the next row at once.
class ConsoleDouble : public AttributeConsole {
 public:
  struct Shown {
    char32_t glyph;
    std::uint16_t attribute;
  };
  explicit ConsoleDouble(std::uint16_t attribute, bool takesSequences = false)
      : attribute_(attribute), takesSequences_(takesSequences) {}

  bool EnableVirtualTerminal() override { return takesSequences_; }
  std::uint16_t TextAttribute() override { return attribute_; }
  void SetTextAttribute(std::uint16_t attribute) override { attribute_ = attribute; }
  void WriteText(std::string_view utf8) override {
    written += utf8;
    for (unsigned char byte : Utf8ToCp437(utf8)) {
      if (byte == '\n') {
        NextRow();
        continue;
      }
      rows.back().push_back(Shown{Cp437Glyph(byte), attribute_});
      if (++column_ == kColumns) NextRow();
    }
  }
  int CursorColumn() override { return column_; }

  static constexpr int kColumns = 80;
  std::vector<std::vector<Shown>> rows{{}};
  std::string written;  // every byte the console was given

 private:
  void NextRow() {
    rows.emplace_back();
    column_ = 0;
  }
  std::uint16_t attribute_;
  bool takesSequences_;
  int column_ = 0;
};

// Compares what the console shows with the screen of a list file, cell by cell; the file's
// default attribute is the console's own, as a console that reads the sequences shows it.
void ExpectShowsScreen(const ConsoleDouble& console, const ScreenGrid& screen,
                       std::uint16_t consoleAttribute) {
  for (std::size_t r = 0; r < screen.rows.size(); ++r) {
    SCOPED_TRACE("row " + std::to_string(r + 1));
    ASSERT_LT(r, console.rows.size());
    const ScreenRow& row = screen.rows[r];
    ASSERT_EQ(console.rows[r].size(), row.size());
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::uint16_t attribute = row[c].attribute == kDefaultAttribute ? consoleAttribute
                                                                            : row[c].attribute;
      ASSERT_EQ(console.rows[r][c].glyph, Cp437Glyph(row[c].character)) << "column " << c + 1;
      ASSERT_EQ(console.rows[r][c].attribute, attribute) << "column " << c + 1;
    }
  }
  // Nothing more than the rows (and the empty row after the last line end).
  ASSERT_GE(console.rows.size(), screen.rows.size());
  for (std::size_t r = screen.rows.size(); r < console.rows.size(); ++r) {
    EXPECT_TRUE(console.rows[r].empty()) << "row " << r + 1;
  }
}

struct ConsoleAttributesTest : ::testing::Test {
  ListFixture f;
  // The colour file of the first triple list of three users, as zentary writes it.
  std::string TripleList() {
    f.options.BoardName = "MY BOARD";
    f.AddUser(Cp437("JÖRG SCHÄFER"), {.calls = 412, .uploads = 40, .downloads = 3});
    f.AddUser(Cp437("RENÉ DUBOIS"), {.calls = 388, .uploads = 12, .downloads = 9});
    f.AddUser("PETER PAN", {.calls = 97});
    f.Colours();
    f.WriteTriple(1, "SCR");
    return ReadFile(f.options.Triples[0].FileName + ".SCR");
  }
};

TEST_F(ConsoleAttributesTest, AListShowsTheSameCharactersAndColoursWithoutTheMode) {
  const ScreenGrid screen = InterpretAnsi(TripleList());
  // The console's own colours: the usual light grey on black, and white on blue.
  for (std::uint16_t own : {std::uint16_t{0x07}, std::uint16_t{0x1F}}) {
    SCOPED_TRACE(own);
    ConsoleDouble console(own);
    AnsiTextWriter writer(console);
    writer.Write(RenderForTerminal(screen));
    ExpectShowsScreen(console, screen, own);
    EXPECT_EQ(console.TextAttribute(), own);  // the console's colours as they were
    EXPECT_EQ(console.written.find('\x1b'), std::string::npos);
  }
}

TEST_F(ConsoleAttributesTest, RowsAsWideAsTheConsoleAddNoEmptyRow) {
  // Rows of 80 and 79 cells in colour, a blank row, and bright, blinking and bold forms.
  const std::string file = "\x1b[0;1;33;44m" + std::string(80, '=') + "\r\n" + "\x1b[0;36m" +
                           std::string(79, '-') + "\r\n\r\n" +
                           "\x1b[5;31;42mA\x1b[0mB\x1b[1mC\r\n" + std::string(80, 'x');
  const ScreenGrid screen = InterpretAnsi(file);
  ConsoleDouble console(0x07);
  AnsiTextWriter writer(console);
  writer.Write(RenderForTerminal(screen));
  ExpectShowsScreen(console, screen, 0x07);
}

TEST_F(ConsoleAttributesTest, SequencesTheConsoleCannotShowAreDropped) {
  ConsoleDouble console(0x07);
  AnsiTextWriter writer(console);
  // A screen clear, a 256-colour and a true-colour foreground (skipped with their
  // parameters, the rest of their sequence still read), an SGR cut short at the end.
  writer.Write("\x1b[2JA\x1b[38;5;196;44mB\x1b[38;2;1;2;3;32mC\x1b[39;49mD\x1b[1");
  ASSERT_EQ(console.rows.size(), 1u);
  const std::vector<std::pair<char32_t, std::uint16_t>> expected = {
      {U'A', 0x07}, {U'B', 0x17}, {U'C', 0x12}, {U'D', 0x07}};
  ASSERT_EQ(console.rows[0].size(), expected.size());
  for (std::size_t c = 0; c < expected.size(); ++c) {
    EXPECT_EQ(console.rows[0][c].glyph, expected[c].first) << c;
    EXPECT_EQ(console.rows[0][c].attribute, expected[c].second) << c;
  }
}

TEST_F(ConsoleAttributesTest, AConsoleThatReadsTheSequencesGetsTheTextAsItIs) {
  const std::string text = RenderForTerminal(InterpretAnsi(TripleList()));
  ConsoleDouble console(0x07, /*takesSequences=*/true);
  AnsiTextWriter writer(console);
  writer.Write(text);
  EXPECT_EQ(console.written, text);
}

}  // namespace
}  // namespace zentary::testing
