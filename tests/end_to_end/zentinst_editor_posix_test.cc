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
#include "support/zentinst_script.h"

namespace zentary::testing {
namespace {

TEST(ZentinstEditorTest, EditsAUsersCallsAndSavesThemAfterYes) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  TestServices test;
  OptionsRecord options = DefaultOptions();
  SaveOptions(test.services, options);
  SaveUserTable(test.services, Users({{"ALICE", 9, 4}, {"JOHN SMITH", 3, 4}, {"ZOE", 1, 4}}), true,
                BoardLock());

  {
    TmuxSession tmux(dir.path(), ZENTINST_PROGRAM);
    ASSERT_TRUE(RunScript(tmux, kToTheMenu));
    ASSERT_TRUE(RunScript(tmux, kIntoTheEditor));
    ASSERT_TRUE(RunScript(tmux, {
                                    {"j", "Security viol.:"},
                                    {"", "JOHN SMITH"},
                                    // From "Include in stats" down to "Calls:", clear it, type
                                    // 321, accept with Ctrl-Enter.
                                    {"Enter C-y", ""},
                                    {"321", "  321"},
                                    {"C-j", ""},
                                    {"PageDown", "ZOE"},  // the next user by name
                                }));
    ASSERT_TRUE(RunScript(tmux, kSaveTheRecords));
    ASSERT_TRUE(RunScript(tmux, kQuit));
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

}  // namespace
}  // namespace zentary::testing
