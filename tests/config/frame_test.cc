/*
 * Tests what surrounds the installer's screens: the title at the start, the main menu with its
 * quit question, and the ways a run can end. Keys are scripted beforehand, and the backend keeps
 * an image of the screen for each key awaited, so image 0 is what stood there before the first key
 * was handled. Some tests call StartUp or MainLoop alone; others make a whole run and check its
 * exit code and the text left on the console afterwards.
 */
#include <gtest/gtest.h>

#include "config/menu_loop.h"
#include "config/prompts.h"
#include "config/zentinst_run.h"
#include "shared/options.h"
#include "support/install_fixture.h"
#include "support/memory_console.h"

namespace zentary::testing {
namespace {

using FrameTest = InstallFixture;

TEST_F(FrameTest, StartUpShowsTheTitleWaitsForAnyKeyAndLoadsWithVersion250) {
  OptionsRecord old = DefaultOptions();
  old.Version = 230;
  WriteFile("Zentary.OPT", FormatOptionsFile(old, 23));
  Type({'x'});
  StartUp(state);
  const ScreenImage& shown = backend.shownAtKey().at(0);
  EXPECT_EQ(shown.TextAt(1, 1, 36), "Zentary - Zentary lists, version 2.5");
  EXPECT_EQ(shown.At(1, 1).attr, 0x0E);
  EXPECT_EQ(shown.TextAt(25, 29, 25), "Press ENTER to continue. ");
  EXPECT_EQ(shown.At(25, 29).attr, 0x0D);
  // The prompt starts at column 29 and is 25 characters long with its closing blank, so the cursor
  // waits at column 54.
  EXPECT_EQ(shown.cursorColumn, 54);
  EXPECT_EQ(alarm.tones(), 1);
  // The file said 230: the version in memory is raised after loading, so a later save writes the
  // new one.
  EXPECT_EQ(state.options.Version, 250);
  EXPECT_EQ(state.MenuChoice, 1);
  EXPECT_EQ(state.attributes.FieldAttr, 0x1E);
  EXPECT_EQ(screen.TextAttr(), 0x0E);
}

TEST_F(FrameTest, MenuHeadingsItemsAndQuitWithEnter) {
  // At the quit question "x" and Esc are passed over and Enter takes the Y in brackets. Had Esc
  // gone back to the menu, the last Enter would only have asked the question again.
  Type({kKeyEscape, kKeyEnd, kKeyEnter, 'x', kKeyEscape, kKeyEnter});
  MainLoop(state);
  const ScreenImage& menu = backend.shownAtKey().at(0);
  EXPECT_EQ(menu.TextAt(1, 21, 40), "Zentary Installation Program version 2.5");
  EXPECT_EQ(menu.At(1, 21).attr, 0x0E);
  EXPECT_EQ(menu.TextAt(5, 37, 9), "Main menu");
  EXPECT_EQ(menu.At(5, 37).attr, 0x0D);
  EXPECT_EQ(menu.TextAt(20, 10, 62),
            "Use first letter or arrow keys to select.  Then press <ENTER>.");
  EXPECT_EQ(menu.TextAt(8, 19, 37), " General options (board name & paths)");
  EXPECT_EQ(menu.At(8, 19).attr, 0x5E);
  EXPECT_EQ(menu.TextAt(16, 19, 13), " Quit program");
  // After Esc the menu is drawn again; End and Enter ask the quit question.
  const ScreenImage& question = backend.shownAtKey().at(3);
  EXPECT_EQ(question.TextAt(22, 25, 28), "Are you ready to quit?  [Y] ");
  EXPECT_EQ(question.At(22, 25).attr, 0x0F);
  EXPECT_TRUE(state.QuitRequested);
  EXPECT_EQ(state.MenuChoice, 9);
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

TEST_F(FrameTest, AnswerNReturnsToTheMenu) {
  // A letter acts at once, without Enter. The four keys are awaited on four screens: menu,
  // question, menu again, question again.
  Type({'q', 'n', 'Q', 'y'});
  MainLoop(state);
  EXPECT_TRUE(state.QuitRequested);
  EXPECT_EQ(backend.shownAtKey().size(), 4u);
}

TEST_F(FrameTest, MenuChoiceIsKeptBetweenVisitsAndDrivesTheLetterSearch) {
  // P from entry 1 runs the point list screen (3); P again from 3 runs it again; Esc leaves
  // the highlight on 3; A runs the colour screen (5), which leaves the highlight on 5.
  Type({'p', kKeyEscape, 'P', kKeyEscape, kKeyEscape, 'a', kKeyEscape, '7', 'Z', kKeyEnd, kKeyEnter,
        kKeyEnter});
  MainLoop(state);
  // Entry n stands on row 7 + n, so a highlight at row 10 is entry 3 and one at row 12 is entry 5.
  const auto& shown = backend.shownAtKey();
  EXPECT_EQ(shown[1].TextAt(6, 1, 12), "Item        ");  // the point list screen
  EXPECT_EQ(shown[1].TextAt(8, 1, 12), "Newest users");
  EXPECT_EQ(shown[3].TextAt(8, 1, 12), "Newest users");
  EXPECT_EQ(shown[4].At(10, 19).attr, 0x5E);  // entry 3 highlighted after its screen
  EXPECT_EQ(shown[5].At(10, 19).attr, 0x5E);  // and after Esc in the menu
  EXPECT_EQ(shown[6].TextAt(16, 1, 14), "B - Background");
  EXPECT_EQ(shown[7].At(12, 19).attr, 0x5E);  // entry 5 highlighted after the colour screen
  EXPECT_EQ(shown[9].At(12, 19).attr, 0x5E);  // a digit and Z do nothing
  EXPECT_TRUE(state.QuitRequested);
  // With entry 5 highlighted, P chooses the purge (7).
  state.MenuChoice = 5;
  Type({'P'});
  // The letter search begins at the highlighted entry itself and goes down from there, which is
  // why P stays on 3 but leads from 5 to 7. RunMainMenu only returns the choice and does not open
  // the screen.
  EXPECT_EQ(RunMainMenu(state), 7);
  EXPECT_EQ(state.MenuChoice, 7);
}

TEST(FrameMonochromeTest, MonochromeDisplaysGetTheMonochromeSet) {
  ScreenAttributes mono = AttributesFor(false);
  EXPECT_EQ(mono.FieldAttr, 0x0E);
  EXPECT_EQ(mono.EditAttr, 0x70);
  EXPECT_EQ(mono.PickColours.frame, 0x0E);
  EXPECT_EQ(mono.PickColours.highlight, 0x70);
  ScreenAttributes colour = AttributesFor(true);
  EXPECT_EQ(colour.PickColours.frame, 0x0A);
  EXPECT_EQ(colour.PickColours.header, 0x07);
}

// Passes false for the fixture's display setting; the run below must then find ColourDisplay false
// by itself.
class MonochromeRunTest : public InstallFixture {
 protected:
  MonochromeRunTest() : InstallFixture(false) {}
};

TEST_F(MonochromeRunTest, ARunOnAMonochromeDisplayHighlightsInReverse) {
  Type({kKeyEnter, 'q', kKeyEnter});
  MemoryConsole after;
  EXPECT_EQ(RunZentinstToExitCode(state, after), 0);
  EXPECT_FALSE(state.ColourDisplay);
  // Image 0 is the title, which the first Enter leaves, so the menu is image 1. The highlight 0x70
  // is black on a light background.
  EXPECT_EQ(backend.shownAtKey()[1].At(8, 19).attr, 0x70);
  EXPECT_EQ(backend.shownAtKey()[1].At(7, 18).attr, 0x0E);
}

TEST_F(FrameTest, NormalEndShowsTheTitleWithTheStartAttributeAndWritesNoFile) {
  // Must be set before the run, which clears the screen in this attribute at its end but still
  // draws the title in 0x0E.
  screen.SetTextAttr(0x07);
  Type({kKeyEnter, kKeyUp, 'Q', 'y'});
  MemoryConsole after;
  EXPECT_EQ(RunZentinstToExitCode(state, after), 0);
  EXPECT_EQ(screen.image().TextAt(1, 1, 36), "Zentary - Zentary lists, version 2.5");
  EXPECT_EQ(screen.image().At(1, 1).attr, 0x0E);
  EXPECT_EQ(screen.image().At(25, 80).attr, 0x07);  // cleared in the start-up attribute
  EXPECT_EQ(after.text(), "Zentary - Zentary lists, version 2.5\n\n");
  EXPECT_EQ(ListDirectory(), "");
}

TEST_F(FrameTest, RunErrorEndsWithItsLineAndNumber) {
  // The first line of the file has to be the version number. Text there ends the run with 106,
  // both as the exit code and in the message, and the file is left as it was.
  WriteFile("Zentary.OPT", "Old board name\r\n");
  Type({kKeyEnter});
  MemoryConsole after;
  EXPECT_EQ(RunZentinstToExitCode(state, after), 106);
  // A search backwards from position 0 can match only at the very start, so this checks how the
  // text begins.
  EXPECT_EQ(after.text().rfind("Runtime error 106", 0), 0u);
  EXPECT_EQ(ReadFile("Zentary.OPT"), "Old board name\r\n");
}

TEST_F(FrameTest, BreakKeyEndsTheProgram) {
  Type({kKeyEnter, kKeyBreak});
  MemoryConsole after;
  EXPECT_EQ(RunZentinstToExitCode(state, after), kBreakExitCode);
  // Unlike a normal end, a break leaves no title on the console.
  EXPECT_EQ(after.text(), "");
}

TEST_F(FrameTest, AnOldOptionsFileIsReportedAndTheFirstSaveWritesVersion250) {
  // Version 229 is a number but below the 230 required. Unlike an unreadable first line this does
  // not stop the run: the complaint goes to Zentary.ERR, and the defaults are used in place of the
  // file's board name.
  WriteFile("Zentary.OPT", "229\r\nBoard\r\n");
  Type({kKeyEnter, 'g', 'X', kKeyCtrlEnter, 'q', kKeyEnter});
  MemoryConsole after;
  EXPECT_EQ(RunZentinstToExitCode(state, after), 0);
  EXPECT_NE(ReadFile("Zentary.ERR").find("Need 230 or later."), std::string::npos);
  OptionsRecord expected = DefaultOptions();
  expected.Version = 250;
  expected.BoardName = "X";
  EXPECT_EQ(ReadFile("Zentary.OPT"), FormatOptionsFile(expected));
}

}  // namespace
}  // namespace zentary::testing
