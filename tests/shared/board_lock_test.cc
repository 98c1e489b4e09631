// The board lock: how long a console run waits for a holder, and a lock file that is a
// symbolic link refused.

#include "shared/board_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/run_error.h"
#include "support/fixed_environment.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

TEST(BoardLockTest, TheConsoleWaitIsZentaryLockWaitInWholeSecondsElseAMinuteAndAHalf) {
  struct Case {
    const char* value;  // nullptr: not set
    long seconds;
  } cases[] = {
      {nullptr, 90}, {"", 90},     {"0", 0},
      {"5", 5},      {"300", 300}, {"5s", 90},
      {"-1", 90},    {"x", 90},    {"99999999999999999999", 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(not set)");
    FixedEnvironment environment;
    if (c.value) environment.variables["ZENTARY_LOCK_WAIT"] = c.value;
    EXPECT_EQ(ConsoleLockWait(environment).count(), c.seconds);
  }
}

#ifndef _WIN32
// The run-time error line and code that taking the lock ends with, or "" for none.
std::pair<int, std::string> LockError(Services& services) {
  try {
    LockBoardWaitingOnConsole(services);
  } catch (const RunError& error) {
    return {error.code(), error.what()};
  }
  return {0, ""};
}

// A link cannot make a run create or lock a file elsewhere, and the line says why.
TEST(BoardLockFileTest, ALockFileThatIsALinkIsRefusedAndItsTargetLeftAlone) {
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

}  // namespace
}  // namespace zentary::testing
