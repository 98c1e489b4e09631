// A run on a Linux CIFS client waits for a holder on the server no longer than that holder
// holds: the client keeps a closed handle of the holder file and its lease for a second and
// gives it to the next open, a server does not break the lease when its own program removes
// or replaces the file, and a name the client found it takes as existing for a second after.
// A waiter that kept reading through that handle would see the ended holder's file for good
// and wait the minute of the stale rule; one that never made the client forget the name would
// not get in between the server's runs; and a holder that kept a handle of its file's
// temporary name open would have its every read of the file refused by a Samba server while
// the temporary's removal is pending. The client and that part of the server are modelled by
// a preloaded library (shims/kept_handles.cc); the measurements on a real share are in README.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "board/board_holder_file.h"
#include "shared/options.h"
#include "support/call_text.h"
#include "support/options_without_lists.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The holder file of a program on another machine (the server), renewed `renewal` times.
std::string ServerHolder(const std::string& token, long long renewal) {
  HolderRecord record;
  record.holder = {"server", "linux pidns:4026531836", 4242, "b7e1:987654"};
  record.program = "zentary";
  record.token = token;
  record.renewal = renewal;
  return HolderFileText(record);
}

RunOptions OnTheClient() {
  RunOptions options;
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  options.environment = {"ZENTARY_LOCK_WAIT=20", std::string("LD_PRELOAD=") + KEPT_HANDLES_LIBRARY,
                         std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") +
                             (sanitizer && *sanitizer ? ":" : "") + "verify_asan_link_order=0"};
  return options;
}

// A board whose lists are off, with one new call in the log.
void WriteBoard() {
  TestServices t;
  SaveOptions(t.services, OptionsWithoutLists());
  WriteFile("ACTIVITY.LOG", ShortCall("ANN LEE"));
}

void ExpectRanWithoutTakingOver(const ProgramResult& run) {
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.find("not renewed"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Adding  ANN LEE"), std::string::npos) << run.out;
}

TEST(HolderFileOnACifsClientTest, AWaiterGoesOnWhenTheServersHolderEnds) {
  struct Case {
    const char* what;
    int replacements;  // holders that take the name after the first, each renewing for a while
  } cases[] = {{"the holder ends", 0}, {"another holder follows, renews, then ends", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    WriteBoard();
    WriteFile(kHolderFileName, ServerHolder("a0a0a0a0a0a0a0a0", 0));

    StartedProgram waiting(ZENTARY_PROGRAM, OnTheClient());
    std::this_thread::sleep_for(milliseconds(1500));  // the client reads the file meanwhile
    for (int n = 0; n < c.replacements; ++n) {
      // Written beside and renamed over, so that the name is never free.
      const std::string token = "b" + std::to_string(n) + "b0b0b0b0b0b0b0";
      for (int renewal = 0; renewal < 4; ++renewal) {
        WriteFile("holder.new", ServerHolder(token.substr(0, 16), renewal));
        fs::rename("holder.new", kHolderFileName);
        std::this_thread::sleep_for(milliseconds(500));
      }
    }
    fs::remove(kHolderFileName);
    // Given up after its 20 seconds, or taken over, when it never saw the end.
    ExpectRanWithoutTakingOver(waiting.Wait());
  }
}

// The server's programs hold the board again and again, with pauses between them: the
// client gets in during a pause, not only once they stop.
TEST(HolderFileOnACifsClientTest, AWaiterGetsInBetweenTheServersRuns) {
  ScratchDirectory dir;
  WriteBoard();
  const std::string text = ServerHolder("c0c0c0c0c0c0c0c0", 0);
  StartedProgram waiting(ZENTARY_PROGRAM, OnTheClient());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(12);
  while (std::chrono::steady_clock::now() < end) {
    const int fd = ::open(kHolderFileName, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {  // the client holds the board
      std::this_thread::sleep_for(milliseconds(50));
      continue;
    }
    EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
    std::this_thread::sleep_for(milliseconds(300));
    fs::remove(kHolderFileName);
    std::this_thread::sleep_for(milliseconds(400));
  }
  EXPECT_TRUE(fs::exists("Zentary.DAT")) << "the client got in only after the server's runs";
  ExpectRanWithoutTakingOver(waiting.Wait());
}

}  // namespace
}  // namespace zentary::testing
