#include "shared/board_lock.h"

#include <gtest/gtest.h>

#include "support/fixed_environment.h"

namespace zentary {
namespace {

TEST(BoardLockTest, TheConsoleWaitIsZentaryLockWaitInWholeSecondsElseAMinute) {
  struct Case {
    const char* value;  // nullptr: not set
    long seconds;
  } cases[] = {
      {nullptr, 60}, {"", 60},   {"0", 0},  {"5", 5}, {"300", 300},
      {"5s", 60},    {"-1", 60}, {"x", 60}, {"99999999999999999999", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(not set)");
    testing::FixedEnvironment environment;
    if (c.value) environment.variables["ZENTARY_LOCK_WAIT"] = c.value;
    EXPECT_EQ(ConsoleLockWait(environment).count(), c.seconds);
  }
}

}  // namespace
}  // namespace zentary
