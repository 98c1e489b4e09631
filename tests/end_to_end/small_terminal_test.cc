// zentinst and zentcvt20 as built on the terminals most ssh sessions open: 80x24, where the
// 80x25 screen is shown through a view of 24 rows that follows the cursor (rows 2 to 25 while
// the cursor is on row 25), and smaller ones, which are asked to grow and can be left.

#include <string>

#include <gtest/gtest.h>

#include "shared/options.h"
#include "shared/user_table.h"
#include "support/old_files.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"
#include "support/tmux_session.h"
#include "support/zentinst_script.h"

namespace zentary::testing {
namespace {

// xterm's Ctrl-Enter under modifyOtherKeys: CSI 27;5;13~.
constexpr const char* kCtrlEnterXterm = "1b 5b 32 37 3b 35 3b 31 33 7e";

std::string Trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

TEST(SmallTerminalTest, ZentinstAt80x24FollowsTheCursorThroughEveryScreen) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  TestServices test;
  UserStatRecord user;
  user.Name = "JOHN SMITH";
  user.Calls = 3;
  user.Include = true;
  UserTable users;
  users.Append(user);
  SaveUserTable(test.services, users, true, BoardLock());

  TmuxSession tmux(dir.path(), ZENTINST_PROGRAM, 80, 24);
  // The prompt on row 25 is in sight, on the terminal's last row; the title row has gone up.
  ASSERT_TRUE(tmux.WaitFor("Press ENTER to continue.")) << tmux.Screen();
  EXPECT_EQ(Trimmed(Row(tmux.Screen(), 24)), std::string(28, ' ') + "Press ENTER to continue.");
  EXPECT_EQ(tmux.Screen().find("Zentary - Zentary lists"), std::string::npos) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();
  EXPECT_NE(Row(tmux.Screen(), 1).find("Zentary Installation Program version 2.5"),
            std::string::npos)
      << tmux.Screen();
  EXPECT_NE(Row(tmux.Screen(), 20).find("Use first letter or arrow keys"), std::string::npos);

  // The triple list screen: its last fields stand on row 25.
  tmux.Keys("t");
  ASSERT_TRUE(tmux.WaitFor("Triple list 2 categories")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("Triple list 3 categories"), std::string::npos);
  EXPECT_EQ(Row(tmux.Screen(), 1), "Use arrow keys, <Backspace>, <ENTER>, etc to edit.");
  for (int field = 1; field < 13; ++field) tmux.Keys("Tab");
  ASSERT_TRUE(tmux.WaitFor("Use <BACKSPACE> to clear out numbers.")) << tmux.Screen();
  EXPECT_EQ(Row(tmux.Screen(), 1).rfind("Use <BACKSPACE> to clear out numbers.", 0), 0u)
      << tmux.Screen();
  EXPECT_EQ(Row(tmux.Screen(), 24).rfind("Triple list 3 categories", 0), 0u) << tmux.Screen();
  tmux.Keys("+");  // carrier drops becomes security errors
  ASSERT_TRUE(tmux.WaitFor("Security errors   Security errors")) << tmux.Screen();
  tmux.Bytes(kCtrlEnterXterm);
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();
  EXPECT_NE(Row(tmux.Screen(), 1).find("Zentary Installation Program"), std::string::npos);

  // An option screen: the general options.
  tmux.Keys("g");
  ASSERT_TRUE(tmux.WaitFor("Count lists down to #1 ?")) << tmux.Screen();
  EXPECT_EQ(Row(tmux.Screen(), 1), "Use arrow keys, <Backspace>, <ENTER>, etc to edit.");
  tmux.Type("Small BBS");
  ASSERT_TRUE(tmux.WaitFor("Small BBS")) << tmux.Screen();
  tmux.Keys("Enter");  // kept in memory; the colour screen's save writes it
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();

  // The colour screen.
  tmux.Keys("a");
  ASSERT_TRUE(tmux.WaitFor("V - Value")) << tmux.Screen();
  EXPECT_EQ(Row(tmux.Screen(), 1).rfind("╔═══", 0), 0u) << tmux.Screen();
  tmux.Keys("b");
  tmux.Keys("S");
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();

  // The editor: the picker, then the record.
  ASSERT_TRUE(RunScript(tmux, kIntoTheEditor));
  ASSERT_TRUE(RunScript(tmux, {{"j", "Security viol.:"}}));
  EXPECT_NE(tmux.Screen().find("JOHN SMITH"), std::string::npos) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Use arrow keys to select.")) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Main menu")) << tmux.Screen();

  tmux.Keys("q");
  ASSERT_TRUE(tmux.WaitFor("Are you ready to quit?  [Y]")) << tmux.Screen();
  tmux.Keys("Enter");
  EXPECT_EQ(tmux.ExitCode(), 0) << tmux.Screen();

  OptionsRecord saved;
  LoadOptions(test.services, saved);
  EXPECT_EQ(saved.BoardName, "Small BBS");
  EXPECT_EQ(saved.Triples[2].Categories[0], 6);
  EXPECT_EQ(saved.Background, 2);
}

TEST(SmallTerminalTest, Zentcvt20At80x24AsksBothQuestionsAndShowsTheNoteOnRow25) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", kOptions15File);  // names C:\WC\ as the log's directory
  TmuxSession tmux(dir.path(), ZENTCVT20_PROGRAM, 80, 24);
  ASSERT_TRUE(tmux.WaitFor("OK to convert options file ?  [N]")) << tmux.Screen();
  EXPECT_EQ(Row(tmux.Screen(), 1), "ZentaryCVT 2.04");
  tmux.Keys("y");
  ASSERT_TRUE(tmux.WaitFor("OK to convert data file? [N]")) << tmux.Screen();
  EXPECT_EQ(Trimmed(Row(tmux.Screen(), 24)), "OK to convert data file? [N]");
  tmux.Keys("y");
  // No log: the note below the questions, its last row (25) on the terminal's last row.
  ASSERT_TRUE(tmux.WaitFor("Press any key to end.")) << tmux.Screen();
  EXPECT_EQ(Trimmed(Row(tmux.Screen(), 24)), "Press any key to end.") << tmux.Screen();
  EXPECT_EQ(Trimmed(Row(tmux.Screen(), 22)), "ACTIVITY.LOG was not found in C:\\WC\\.");
  tmux.Keys("Enter");
  EXPECT_EQ(tmux.ExitCode(), 0) << tmux.Screen();
  EXPECT_EQ(ReadFile("Zentary.SIZ"), "0\r\n");
}

TEST(SmallTerminalTest, BelowThatTheMessageStaysAndQEscOrCtrlCLeave) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const struct {
    const char* program;
    int columns, rows;
    const char* key;
  } cases[] = {
      {ZENTINST_PROGRAM, 80, 23, "q"},       {ZENTINST_PROGRAM, 79, 24, "Escape"},
      {ZENTINST_PROGRAM, 60, 20, "C-c"},     {ZENTCVT20_PROGRAM, 80, 23, "Q"},
      {ZENTCVT20_PROGRAM, 70, 30, "Escape"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + std::to_string(c.columns) + "x" +
                 std::to_string(c.rows) + " " + c.key);
    ScratchDirectory dir;
    TmuxSession tmux(dir.path(), c.program, c.columns, c.rows);
    ASSERT_TRUE(tmux.WaitFor("Please make it larger, or press q to leave.")) << tmux.Screen();
    EXPECT_EQ(Row(tmux.Screen(), 1), "This screen needs 80 columns and 24 rows;");
    EXPECT_EQ(Row(tmux.Screen(), 2),
              "the terminal has " + std::to_string(c.columns) + "x" + std::to_string(c.rows) + ".");
    tmux.Keys("Enter");  // other keys are ignored
    tmux.Keys("y");
    EXPECT_EQ(tmux.ExitCode(0), -1);
    tmux.Keys(c.key);
    EXPECT_EQ(tmux.ExitCode(), 255) << tmux.Screen();
    EXPECT_EQ(ListDirectory(), "");
  }
}

}  // namespace
}  // namespace zentary::testing
