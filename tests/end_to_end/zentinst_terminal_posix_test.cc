// zentinst driven in a real terminal: tmux at 80x25 with TERM=xterm-256color, keys sent as a
// terminal sends them, the screen read with capture-pane.

#include <gtest/gtest.h>

#include <string>

#include "shared/options.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/tmux_session.h"

namespace zentary::testing {
namespace {

// xterm's Ctrl-Enter under modifyOtherKeys: CSI 27;5;13~.
constexpr const char* kCtrlEnterXterm = "1b 5b 32 37 3b 35 3b 31 33 7e";

std::string Line(const std::string& file, int number) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = file.find("\r\n", start) + 2;
  return file.substr(start, file.find("\r\n", start) - start);
}

TEST(ZentinstTerminalTest, EditsTheBoardNameAndSavesWithCtrlEnter) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  // Declared after `dir`, so the session is destroyed first, while its directory still exists.
  TmuxSession tmux(dir.path(), ZENTINST_PROGRAM);
  ASSERT_TRUE(tmux.WaitFor("Press ENTER to continue.")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Zentary - Zentary lists, version 2.5"), std::string::npos);
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();
  std::string menu = tmux.Screen();
  EXPECT_NE(menu.find("║ Purge deleted users from Zentary data file ║"), std::string::npos);
  EXPECT_NE(menu.find("╔════"), std::string::npos);
  // Two steps down and two up return to the item selected at the start, so Enter opens that one
  // only if both arrow keys work.
  tmux.Keys("Down");
  tmux.Keys("Down");
  tmux.Keys("Up");
  tmux.Keys("Up");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("FULL path for ACTIVITY LOG")) << tmux.Screen();
  tmux.Type("Sunny Side BBS");
  // Waiting for the text to show makes sure that it has been taken in before the save key is sent.
  ASSERT_TRUE(tmux.WaitFor("Sunny Side BBS")) << tmux.Screen();
  // Sent as raw bytes, so the program has to recognise the escape sequence itself.
  tmux.Bytes(kCtrlEnterXterm);
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();
  tmux.Keys("q");
  ASSERT_TRUE(tmux.WaitFor("Are you ready to quit?  [Y]")) << tmux.Screen();
  // Enter alone accepts the [Y] offered in the question.
  tmux.Keys("Enter");
  EXPECT_EQ(tmux.ExitCode(), 0);
  // The terminal is back to its own screen, with the title left on it in yellow (14).
  EXPECT_TRUE(tmux.WaitFor("Zentary - Zentary lists, version 2.5")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("Main menu"), std::string::npos);
  // This capture includes the colour sequences; 93 is the SGR code for bright yellow text, and it
  // must come directly before the title.
  EXPECT_NE(tmux.Screen(true).find("\x1b[93mZentary - Zentary lists, version 2.5"),
            std::string::npos)
      << tmux.Screen(true);

  std::string file = ReadFile("Zentary.OPT");
  EXPECT_EQ(Line(file, 1), "250");
  EXPECT_EQ(Line(file, 2), "Sunny Side BBS");
  OptionsRecord expected = DefaultOptions();
  expected.Version = 250;
  expected.BoardName = "Sunny Side BBS";
  // Comparing the whole file shows that nothing but the board name differs from the defaults.
  EXPECT_EQ(file, FormatOptionsFile(expected));
}

TEST(ZentinstTerminalTest, PageDownKeepsTheEditInMemoryAndTheColourSaveWritesIt) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  OptionsRecord old = DefaultOptions();
  old.Version = 250;
  old.BoardName = "Old";
  WriteFile("Zentary.OPT", FormatOptionsFile(old));
  TmuxSession tmux(dir.path(), ZENTINST_PROGRAM);
  ASSERT_TRUE(tmux.WaitFor("Press ENTER to continue.")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();
  tmux.Keys("g");
  ASSERT_TRUE(tmux.WaitFor("Board name")) << tmux.Screen();
  // The X goes in front of the existing text, so "Old" becomes "XOld".
  tmux.Keys("X");
  tmux.Keys("NPage");  // leaves without a save
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();
  // The edit must not have reached the disk yet; the final comparison shows that it was kept in
  // memory.
  EXPECT_EQ(ReadFile("Zentary.OPT"), FormatOptionsFile(old));
  tmux.Keys("a");
  ASSERT_TRUE(tmux.WaitFor("B - Background")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("╚═══════════════════════════════════╧"), std::string::npos);
  tmux.Keys("b");
  // The save writes the whole record, not just the colours, so it takes the pending board name
  // with it.
  tmux.Keys("S");
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();
  // F10 stands in for Ctrl-Enter.
  tmux.Keys("t");
  ASSERT_TRUE(tmux.WaitFor("Triple list 3 categories")) << tmux.Screen();
  tmux.Keys("F10");
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();
  tmux.Keys("q");
  ASSERT_TRUE(tmux.WaitFor("Are you ready to quit?")) << tmux.Screen();
  tmux.Keys("y");
  EXPECT_EQ(tmux.ExitCode(), 0);
  // The file is read after both S and F10, so this is their combined result: the name left in
  // memory by PageDown, and the background that one press of b sets to 2.
  OptionsRecord expected = old;
  expected.BoardName = "XOld";
  expected.Background = 2;
  EXPECT_EQ(ReadFile("Zentary.OPT"), FormatOptionsFile(expected));
}

TEST(ZentinstTerminalTest, RunErrorRestoresTheTerminalAndReportsTheNumber) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", "My Board\r\n");  // a release 2.0 file: no version number
  TmuxSession tmux(dir.path(), ZENTINST_PROGRAM);
  ASSERT_TRUE(tmux.WaitFor("Press ENTER to continue.")) << tmux.Screen();
  tmux.Keys("Enter");
  // The title screen still comes up with such a file; the failure follows Enter, and the exit code
  // is the same number as in the message.
  EXPECT_EQ(tmux.ExitCode(), 106);
  EXPECT_TRUE(tmux.WaitFor("Runtime error 106")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("Press ENTER"), std::string::npos);
  // A file that could not be read must be left as it was.
  EXPECT_EQ(ReadFile("Zentary.OPT"), "My Board\r\n");
}

TEST(ZentinstTerminalTest, CtrlCEndsTheProgramAndGivesTheTerminalBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  TmuxSession tmux(dir.path(), ZENTINST_PROGRAM);
  ASSERT_TRUE(tmux.WaitFor("Press ENTER to continue.")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();
  tmux.Keys("C-c");
  // Ctrl-C ends the program at once, without the "Are you ready to quit?" question, and its exit
  // code differs from the 0 of a normal quit.
  EXPECT_EQ(tmux.ExitCode(), 255);
  EXPECT_EQ(tmux.Screen().find("Main menu"), std::string::npos);
  // There was no options file at the start, and breaking off must not write the defaults.
  EXPECT_FALSE(FileExists("Zentary.OPT"));
}

// These runs do not go through tmux, so the test has no HaveTmux check and runs everywhere.
TEST(ZentinstArgumentsTest, HelpAndVersionNeedNoTerminal) {
  ScratchDirectory dir;
  ProgramResult version = RunProgram(ZENTINST_PROGRAM, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "zentinst version 2.5\n");
  ProgramResult help = RunProgram(ZENTINST_PROGRAM, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: zentinst"), std::string::npos);
  EXPECT_EQ(RunProgram(ZENTINST_PROGRAM, {"x"}).exitCode, 2);
  // Without a terminal it says so instead of drawing.
  ProgramResult none = RunProgram(ZENTINST_PROGRAM);
  // A missing terminal gives 1, apart from the 2 for a wrong argument, and the message goes to the
  // error output.
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.err.find("terminal"), std::string::npos);
  // None of the four runs may leave a file, not even a lock file.
  EXPECT_EQ(ListDirectory(), "");
}

}  // namespace
}  // namespace zentary::testing
