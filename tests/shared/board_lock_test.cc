// The board lock's own lines: a lock file that is a symbolic link, and a wait given up.

#include "shared/board_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/run_error.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_locks.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// The run-time error line and code that taking the lock ends with, or "" for none.
std::pair<int, std::string> LockError(Services& services) {
  try {
    LockBoardWaitingOnConsole(services);
  } catch (const RunError& error) {
    return {error.code(), error.what()};
  }
  return {0, ""};
}

#ifndef _WIN32
// A link cannot make a run create or lock a file elsewhere, and the line says why.
TEST(BoardLockTest, ALockFileThatIsALinkIsRefusedAndItsTargetLeftAlone) {
  ScratchDirectory dir;
  TestServices t;
  fs::create_symlink("elsewhere", "Zentary.LCK");
  EXPECT_EQ(LockError(t.services),
            std::make_pair(3, std::string("Runtime error 3: not an ordinary file: Zentary.LCK")));
  EXPECT_FALSE(fs::exists("elsewhere"));

  WriteFile("target", "kept");
  fs::remove("Zentary.LCK");
  fs::create_symlink("target", "Zentary.LCK");
  EXPECT_EQ(LockError(t.services).first, 3);
  EXPECT_EQ(ReadFile("target"), "kept");
}
#endif

TEST(BoardLockTest, TheGivingUpLineCountsTheSecondsAsSaid) {
  ScratchDirectory dir;
  TestServices t;
  ScriptedFileLocks locks;
  locks.takenAttempts = -1;
  Services services{t.services.files, t.console, t.clock, t.alarm, t.services.threads, locks};
  SetEnvironment("ZENTARY_LOCK_WAIT", "1");
  try {
    LockBoardWaitingOnConsole(services);
    ADD_FAILURE() << "the lock was taken";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kGaveUpWaitingExitCode);
    EXPECT_EQ(std::string(error.what()),
              "Gave up waiting for another Zentary program after 1 second; nothing was changed. "
              "Try again later.");
  }
  UnsetEnvironment("ZENTARY_LOCK_WAIT");
}

}  // namespace
}  // namespace zentary::testing
