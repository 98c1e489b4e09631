/*
 * Checks how Screen writes, scrolls, reads keys and asks a yes/no question, with a headless
 * backend in place of a display. What is written is read back from screen.image(); keys are queued
 * with backend.Type before the call that reads them, and the backend counts the beeps. Positions
 * are row, then column, both from 1, and SetWindow takes top, left, bottom, right.
 */
#include <gtest/gtest.h>

#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/screen_services.h"
#include "screen/yes_no_prompt.h"
#include "support/headless_backend.h"

namespace zentary {
namespace {

// screen is built on backend, so backend has to stay declared first: members are constructed in
// that order.
struct ScreenFixture : ::testing::Test {
  HeadlessBackend backend;
  Screen screen{backend};
};

TEST_F(ScreenFixture, WritingWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  screen.SetTextAttr(0x1E);
  screen.ClearScreen();
  screen.MoveCursor(25, 79);
  screen.Write("abc");  // a, b on row 25; the wrap scrolls; c starts the new row 25
  EXPECT_EQ(screen.image().TextAt(24, 79, 2), "ab");
  EXPECT_EQ(screen.image().TextAt(25, 1, 2), "c ");
  EXPECT_EQ(screen.WhereRow(), 25);
  EXPECT_EQ(screen.WhereColumn(), 2);
  EXPECT_EQ(screen.image().At(25, 80).attr, 0x1E);  // the new row is blank in the text colour
}

TEST_F(ScreenFixture, LineEndsClearingAndColours) {
  screen.ClearScreen();
  screen.SetTextColour(kYellow);
  screen.WriteLine("one");
  screen.SetTextBackground(kBlue);
  screen.Write("two");
  // Blue fills the high half and yellow stays in the low one: 1 * 16 + 14 = 0x1E.
  EXPECT_EQ(screen.TextAttr(), 0x1E);
  EXPECT_EQ(screen.image().RowText(1).substr(0, 4), "one ");
  EXPECT_EQ(screen.image().At(1, 1).attr, 0x0E);
  EXPECT_EQ(screen.image().At(2, 1).attr, 0x1E);
  screen.MoveCursor(1, 2);
  screen.ClearToEndOfLine();
  EXPECT_EQ(screen.image().RowText(1).substr(0, 3), "o  ");
  // Cleared cells take the current text attribute, here with the blue set after this row was
  // written.
  EXPECT_EQ(screen.image().At(1, 80).attr, 0x1E);
  // A bell beeps and is not drawn.
  screen.Write("\a");
  EXPECT_EQ(backend.beeps(), 1);
  EXPECT_EQ(screen.WhereColumn(), 2);
}

TEST_F(ScreenFixture, CentredWritingStartsAt41MinusHalfTheLengthAndKeepsTheCursor) {
  screen.MoveCursor(3, 7);
  // 41 - 9 / 2 in whole numbers is 37: an odd length drops its half.
  screen.WriteCentred("Main menu", 5, 0x0D);  // L = 9: column 37
  EXPECT_EQ(screen.image().TextAt(5, 37, 9), "Main menu");
  EXPECT_EQ(screen.image().At(5, 36).ch, ' ');
  EXPECT_EQ(screen.image().At(5, 37).attr, 0x0D);
  screen.WriteCentred("ab", 6, 0x0D);  // L = 2: column 40
  EXPECT_EQ(screen.image().TextAt(6, 40, 2), "ab");
  EXPECT_EQ(screen.WhereRow(), 3);
  EXPECT_EQ(screen.WhereColumn(), 7);
}

TEST_F(ScreenFixture, WindowConfinesWritingAndScrolling) {
  screen.SetTextAttr(0x07);
  screen.ClearScreen();
  screen.WriteAt("XXXXXXXXXX", 3, 1, 0x07);
  screen.SetWindow(2, 3, 3, 6);
  // abcd fills row 2 and efgh row 3; ij then scrolls columns 3 to 6 alone, so abcd is lost and the
  // X's on both sides stay.
  screen.Write("abcdefghij");  // 4 per line; two lines then a scroll inside the window
  EXPECT_EQ(screen.image().RowText(2).substr(0, 8), "  efgh  ");
  EXPECT_EQ(screen.image().RowText(3).substr(0, 8), "XXij  XX");
  screen.FullWindow();
  EXPECT_EQ(screen.WhereRow(), 1);
}

TEST_F(ScreenFixture, ScreenConsoleEndsLinesAndRingsTheBellThroughTheBackend) {
  ScreenConsole console(screen);
  ScreenAlarm alarm(screen);
  console.WriteLine("\a");
  console.Write("Reading\nx");
  alarm.Tone(660, 20);
  EXPECT_EQ(screen.image().TextAt(2, 1, 7), "Reading");
  EXPECT_EQ(screen.image().TextAt(3, 1, 1), "x");
  EXPECT_EQ(backend.beeps(), 2);
}

TEST_F(ScreenFixture, BreakKeyThrowsWhileBreakCheckingIsOn) {
  backend.Type({'a', kKeyBreak, kKeyBreak});
  EXPECT_EQ(screen.ReadKey(), 'a');
  // Throwing uses up the first break key; the second is read with checking off and comes back as a
  // plain key, leaving the script empty.
  EXPECT_THROW(screen.ReadKey(), BreakRequest);
  screen.SetBreakChecking(false);
  EXPECT_EQ(screen.ReadKey(), kKeyBreak);
  EXPECT_THROW(screen.ReadKey(), ScriptExhausted);
}

TEST_F(ScreenFixture, KeyPressedSeesTheBreakKeyAndKeepsOtherKeys) {
  backend.Type({'x', kKeyBreak});
  EXPECT_TRUE(screen.KeyPressed());
  EXPECT_EQ(screen.ReadKey(), 'x');
  EXPECT_THROW(screen.KeyPressed(), BreakRequest);
  // The throw took the break key off the queue, so nothing is waiting now.
  EXPECT_FALSE(screen.KeyPressed());
}

TEST_F(ScreenFixture, YesNoPromptShowsTheDefaultAndTakesOnlyYNAndEnter) {
  backend.Type({'x', kKeyEscape, '1', kKeyDown, 'n'});
  EXPECT_FALSE(YesNoPrompt(screen, "Are you ready to quit? ", 22, 25, 0x0F, 'Y'));
  // The prompt's 23 characters and the 5 of " [Y] " fill columns 25 to 52, which puts the cursor
  // at 53.
  EXPECT_EQ(screen.image().TextAt(22, 25, 28), "Are you ready to quit?  [Y] ");
  EXPECT_EQ(screen.image().At(22, 25).attr, 0x0F);
  EXPECT_EQ(screen.image().At(22, 53).ch, ' ');  // the answer is not shown
  // The cursor waits behind the bracket.
  EXPECT_EQ(backend.shownAtKey().back().cursorRow, 22);
  EXPECT_EQ(backend.shownAtKey().back().cursorColumn, 53);
  EXPECT_EQ(backend.KeysLeft(), 0u);

  backend.Type({kKeyEnter});
  EXPECT_TRUE(YesNoPrompt(screen, "Q? ", 1, 1, 0x0F, 'Y'));
  backend.Type({kKeyEnter});
  EXPECT_FALSE(YesNoPrompt(screen, "Q? ", 1, 1, 0x0F, 'N'));
  backend.Type({'y'});
  EXPECT_TRUE(YesNoPrompt(screen, "Q? ", 1, 1, 0x0F, 'N'));
}

}  // namespace
}  // namespace zentary
