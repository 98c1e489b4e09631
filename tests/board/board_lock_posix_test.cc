// The board lock on the host's files: a lock file that is a symbolic link is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "board/board_lock.h"
#include "platform/run_error.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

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

}  // namespace
}  // namespace zentary::testing
