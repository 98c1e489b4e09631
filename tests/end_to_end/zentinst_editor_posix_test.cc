// zentinst as built, on an 80x25 terminal in tmux: a user found by name in the editor gets
// new calls, the save question is answered Y, and Zentary.DAT holds the change.

#include <string>

#include <gtest/gtest.h>

#include "shared/options.h"
#include "shared/user_table.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"
#include "support/tmux_session.h"
#include "support/users.h"

namespace zentary::testing {
namespace {

#ifdef ZENTINST_PROGRAM

TEST(ZentinstEditorTest, EditsAUsersCallsAndSavesThemAfterYes) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  TestServices test;
  OptionsRecord options = DefaultOptions();
  SaveOptions(test.services, options);
  SaveUserTable(test.services, Users({{"ALICE", 9, 4}, {"JOHN SMITH", 3, 4}, {"ZOE", 1, 4}}), true);

  {
    TmuxSession tmux(dir.path(), ZENTINST_PROGRAM);
    ASSERT_TRUE(tmux.WaitFor("Press ENTER to continue.")) << tmux.Screen();
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitFor("Edit user records")) << tmux.Screen();
    tmux.Type("e");
    ASSERT_TRUE(tmux.WaitFor("Use arrow keys to select.  Then press <ENTER>.")) << tmux.Screen();
    tmux.Type("j");
    ASSERT_TRUE(tmux.WaitFor("Security viol.:")) << tmux.Screen();
    ASSERT_TRUE(tmux.WaitFor("JOHN SMITH")) << tmux.Screen();
    // From "Include in stats" down to "Calls:", clear it, type 321, accept with Ctrl-Enter.
    tmux.Keys("Enter");
    tmux.Keys("C-y");
    tmux.Type("321");
    ASSERT_TRUE(tmux.WaitFor("  321")) << tmux.Screen();
    tmux.Keys("C-j");
    tmux.Keys("PageDown");  // shows the next user by name, ZOE
    ASSERT_TRUE(tmux.WaitFor("ZOE")) << tmux.Screen();
    tmux.Keys("Escape");
    ASSERT_TRUE(tmux.WaitFor("Use arrow keys to select.")) << tmux.Screen();
    tmux.Keys("Escape");
    ASSERT_TRUE(tmux.WaitFor("Is it OK to make changes to the disk file?  [N]")) << tmux.Screen();
    tmux.Type("y");
    ASSERT_TRUE(tmux.WaitFor("Quit program")) << tmux.Screen();
    tmux.Type("q");
    ASSERT_TRUE(tmux.WaitFor("Are you ready to quit?")) << tmux.Screen();
    tmux.Type("y");
    ASSERT_EQ(tmux.ExitCode(), 0) << tmux.Screen();
  }

  UserTable saved;
  LoadUserTable(test.services, saved);
  ASSERT_EQ(saved.UserCount(), 3);
  EXPECT_EQ(saved[1].Name, "JOHN SMITH          ");
  EXPECT_EQ(saved[1].Calls, 321);
  EXPECT_EQ(saved[1].Messages, 4);
  EXPECT_EQ(saved[2].Name, "ALICE               ");
  EXPECT_EQ(saved[3].Name, "ZOE                 ");
}

#endif  // ZENTINST_PROGRAM

}  // namespace
}  // namespace zentary::testing
