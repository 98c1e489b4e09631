// zentinst's user editor open on a terminal in tmux while the board's runs go on: a run that
// meets the open editor gives up (exit 75) or waits, the editor saves over the file as it was
// when it was opened, and the waiting run then compiles the new calls: none is lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shared/options.h"
#include "shared/user_table.h"
#include "support/call_text.h"
#include "support/node_logs.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"
#include "support/tmux_session.h"
#include "support/zentinst_script.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

std::string Call(const std::string& name) { return ShortCall(name); }

RunOptions Waiting(const char* seconds) {
  RunOptions options;
  options.arguments = {"--quiet"};
  options.environment = {std::string("ZENTARY_LOCK_WAIT=") + seconds};
  return options;
}

TEST(ZentinstLockTest, RunsWhileTheEditorIsOpenLoseNoCallAndTheEditStays) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  fs::create_directories("node1");
  WriteFile("Zentary.OPT", NodeBoardOptionsFile());
  std::string log = Call("ANN LEE") + Call("ANN LEE") + Call("ANN LEE");
  WriteFile("node1/ACTIVITY.LOG", log);
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM, Waiting("0")).exitCode, 0);

  TmuxSession tmux(dir.path(), ZENTINST_PROGRAM);
  ASSERT_TRUE(RunScript(tmux, kToTheMenu));
  ASSERT_TRUE(RunScript(tmux, kIntoTheEditor));

  // The board logs three more calls; a run gives up on the open editor, another one waits.
  log += Call("ANN LEE") + Call("BOB RAY") + Call("ANN LEE");
  WriteFile("node1/ACTIVITY.LOG", log);
  ProgramResult gaveUp = RunProgram(ZENTARY_PROGRAM, Waiting("1"));
  EXPECT_EQ(gaveUp.exitCode, 75);
  EXPECT_NE(gaveUp.out.find("Gave up waiting for another Zentary program"), std::string::npos)
      << gaveUp.out;
  StartedProgram waiting(ZENTARY_PROGRAM, Waiting("60"));

  // ANN's uploads become 77; the save goes over the file as it was when the editor opened.
  ASSERT_TRUE(RunScript(tmux, {
                                  {"a", "Security viol.:"},
                                  // From "Include in stats" down to "Uploads:".
                                  {"Enter", ""},
                                  {"Enter", ""},
                                  {"Enter", ""},
                                  {"C-y", ""},
                                  {"77", "   77"},
                                  {"C-j", ""},
                              }));
  ASSERT_TRUE(RunScript(tmux, kSaveTheRecords));

  // Back at the menu the lock is free: the waiting run compiles the three calls.
  ProgramResult caughtUp = waiting.Wait();
  EXPECT_EQ(caughtUp.exitCode, 0) << caughtUp.out;
  EXPECT_EQ(caughtUp.out.rfind("Waiting for another Zentary program to finish...\n", 0), 0u)
      << caughtUp.out;
  ASSERT_TRUE(RunScript(tmux, kQuit));
  EXPECT_EQ(tmux.ExitCode(), 0) << tmux.Screen();

  TestServices t;
  UserTable saved;
  LoadUserTable(t.services, saved);
  ASSERT_EQ(saved.UserCount(), 2);
  EXPECT_EQ(saved[1].Name, "ANN LEE             ");
  EXPECT_EQ(saved[1].Calls, 5);
  EXPECT_EQ(saved[1].Uploads, 77);
  EXPECT_EQ(saved[2].Name, "BOB RAY             ");
  EXPECT_EQ(saved[2].Calls, 1);
  EXPECT_EQ(ReadFile("Zentary.SIZ"), std::to_string(log.size()) + "\r\n");
}

}  // namespace
}  // namespace zentary::testing
