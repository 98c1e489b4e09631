// The terminal and the HTML renderings: the characters of the file, the colours of its cells,
// and nothing of the file passed on as a control or as markup.

#include <gtest/gtest.h>

#include <random>

#include "lists/single_list.h"
#include "support/view_test_support.h"
#include "text/cp437.h"
#include "view/ansi_interpreter.h"
#include "view/html_render.h"
#include "view/screen_title.h"
#include "view/terminal_render.h"

namespace zentary::testing {
namespace {

// Inputs that no list file holds: random bytes and the sequences that go wrong.
std::vector<std::string> HostileInputs() {
  std::vector<std::string> inputs = {
      "\x1b[2J\x1b[31;1m<script>alert('x')</script>&amp;\"\r\n",
      "\x1b]0;title\x07\x1b[?1049h\x1b[6n\x1bP1$q\x1b\\",
      "\x1b[" + std::string(10000, ';') + "m",
      "\x1b[" + std::string(30, '9') + "m\x1b[1;3",
      std::string("\0\x1b\x1b[\23331m\x90\x9d\x07\x08\x7f", 12),
  };
  std::mt19937 random(15);
  for (int n = 0; n < 200; ++n) {
    std::string bytes(1 + random() % 600, '\0');
    for (char& b : bytes) {
      // Escapes and sequence bytes often, so that sequences start and break off.
      const unsigned pick = random() % 8;
      b = static_cast<char>(pick == 0 ? 27 : pick == 1 ? '[' : pick == 2 ? ';' : random() % 256);
    }
    inputs.push_back(bytes);
  }
  return inputs;
}

// The glyphs of every row in UTF-8, rows joined by "\n".
std::string ScreenGlyphs(const ScreenGrid& screen) {
  std::string text;
  for (std::size_t r = 0; r < screen.rows.size(); ++r) {
    for (const Cell& cell : screen.rows[r]) AppendGlyphUtf8(text, cell.character);
    if (r + 1 < screen.rows.size()) text += '\n';
  }
  return text;
}

TEST(TerminalRenderTest, APlainFileIsItsTextInUtf8) {
  const std::string file = "\xC9\xCD\xBB\r\n\xBA \x82t\xE9 \xBA\r\nProduced by Zentary\r\n";
  EXPECT_EQ(RenderForTerminal(InterpretAnsi(file)), Cp437ToUtf8(WithLineFeeds(file)) + "\x1b[0m");
}

TEST(TerminalRenderTest, ColoursAsTheSixteenOfTheTerminalAndResetAtEveryLineEnd) {
  const std::string out =
      RenderForTerminal(InterpretAnsi("\x1b[2J\x1b[0;44m\x1b[1;36mA\x1b[0;31mB\x1b[5;47mC\r\nD"));
  EXPECT_EQ(
      out, "\x1b[0;96;44mA\x1b[0;31;40mB\x1b[0;31;47;5mC\x1b[0m\n\x1b[0;31;47;5mD\x1b[0m\n\x1b[0m");
}

TEST(TerminalRenderTest, NoByteOfTheFileReachesTheTerminalAsAControl) {
  for (const std::string& input : HostileInputs()) {
    const std::string out = RenderForTerminal(InterpretAnsi(input));
    ASSERT_TRUE(OnlyOwnSequences(out)) << ::testing::PrintToString(input);
    ASSERT_TRUE(out.ends_with("\x1b[0m"));
    ASSERT_EQ(RenderForTerminal(InterpretAnsi(input), false).find('\x1b'), std::string::npos);
  }
}

TEST(HtmlRenderTest, NoByteOfTheFileBecomesMarkup) {
  for (const std::string& input : HostileInputs()) {
    const ScreenGrid screen = InterpretAnsi(input);
    const std::string page = RenderHtml(screen, ScreenTitle(screen));
    // The page's text is the screen's, glyph for glyph; PreText fails on any other tag.
    ASSERT_EQ(PreText(page), ScreenGlyphs(screen)) << ::testing::PrintToString(input);
    ASSERT_TRUE(OnlyOwnMarkup(page));
    ASSERT_EQ(page.find("<script"), std::string::npos);
  }
}

TEST(HtmlRenderTest, APageOfAList) {
  ListFixture f;
  f.options.BoardName = "<B&B> \"BOARD\"";
  f.AddUser("<SCRIPT>X</SCRIPT>", {.calls = 3});
  f.Colours();
  f.WriteSingle(kCallers, "SCR");
  f.Colours(false);
  f.WriteSingle(kCallers, "ASC");
  const ScreenGrid screen = InterpretAnsi(ReadFile("ZentyCAL.SCR"));
  const std::string page = RenderHtml(screen, ScreenTitle(screen));

  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n"));
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("<title>TOP 1 &lt;B&amp;B&gt; &quot;BOARD&quot; CALLERS</title>"),
            std::string::npos);
  EXPECT_EQ(PreText(page), Cp437ToUtf8(WithLineFeeds(ReadFile("ZentyCAL.ASC"))));
  // The name stands in the name colour (14) on the background (1), its markup escaped.
  EXPECT_NE(page.find("<span class=\"f14 b1\">&lt;SCRIPT&gt;X&lt;/SCRIPT&gt;  </span>"),
            std::string::npos);
  // Nothing that could run or be fetched.
  for (const char* word : {"<script", "src=", "href=", "url(", "@import", "<link"}) {
    EXPECT_EQ(page.find(word), std::string::npos) << word;
  }
  EXPECT_NE(page.find("line-height:"), std::string::npos);
  EXPECT_NE(page.find("\"DejaVu Sans Mono\""), std::string::npos);
  EXPECT_NE(page.find("width:80ch"), std::string::npos);
}

}  // namespace
}  // namespace zentary::testing
