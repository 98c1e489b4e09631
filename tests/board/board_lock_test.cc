// The board lock: how long a console run waits for a holder.

#include "board/board_lock.h"

#include <gtest/gtest.h>

#include "support/fixed_environment.h"

namespace zentary::testing {
namespace {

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

}  // namespace
}  // namespace zentary::testing
