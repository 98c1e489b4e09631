// The holder file of the board lock excludes where the OS lock does not (every OS lock
// granted, as a network client holding a lease grants them): it is never taken over from a
// live holder, a holder that renews keeps it however long it holds, and a holder that is gone
// does not keep the board: at once when it was of this host, after the stated time when not.
// Waits of a minute run on a clock thirty times as fast.

#include "board/board_holder_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_lock.h"
#include "platform/run_error.h"
#include "support/counting_alarm.h"
#include "support/fast_clock.h"
#include "support/holder_file_program.h"
#include "support/memory_console.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_locks.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(HolderFileTextTest, ReadsBackWhatItWritesAndRefusesWhatIsNoHolderFile) {
  ProcessIdentity who{"node-1", "linux pidns:4026531836", 4242, "b7e1:987654"};
  const std::string text = HolderText(who, 17);
  EXPECT_EQ(text,
            "Zentary board lock holder\nhost node-1\nsystem linux pidns:4026531836\n"
            "process 4242\nstarted b7e1:987654\nprogram zentinst\ntoken 0123456789abcdef\n"
            "renewed 0000000017\n");
  const std::optional<HolderRecord> record = ParseHolderFile(text);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->holder.host, "node-1");
  EXPECT_EQ(record->holder.pid, 4242);
  EXPECT_EQ(record->holder.started, "b7e1:987654");
  EXPECT_EQ(record->renewal, 17);
  // A renewal rewrites the file's bytes in place: the text keeps its length.
  EXPECT_EQ(HolderText(who, 123456).size(), text.size());
  for (const std::string& bad : {std::string(""), text.substr(0, 40), "x" + text,
                                 text.substr(0, text.find("process")) + "process 12x\n" +
                                     text.substr(text.find("started"))}) {
    EXPECT_FALSE(ParseHolderFile(bad)) << bad;
  }
}

TEST(HolderFileTest, IsHeldWhileTheLockIsAndRemovedWithIt) {
  ScratchDirectory dir;
  Program program;
  program.Granted();
  {
    BoardLock lock;
    ASSERT_EQ(program.Take(&lock, seconds(0)), LockState::kHeld);
    const std::optional<HolderRecord> record = ParseHolderFile(ReadFile(kHolderFileName));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->holder.pid, HostHolderFiles().ThisProcess().pid);
    EXPECT_EQ(record->program, "zentary");
  }
  EXPECT_EQ(ListDirectory(), "");  // the granted OS lock makes no Zentary.LCK
}

// A file of another machine: waited for while it is renewed or young, taken over with a line
// once it has not been renewed for the stated time; sooner when its own time says it is old
// and three renewals have been missed.
TEST(HolderFileTest, AnotherMachinesHolderIsTakenOverOnlyOnceItStopsRenewing) {
  constexpr const char* kSilent = "60 seconds";
  constexpr const char* kOld =
      "15 seconds and its file time is 60 seconds or more behind this machine's clock";
  struct Case {
    const char* what;
    bool holderFile;                   // else a file that says nothing (its writer died at once)
    int ageSeconds;                    // the file's modification time behind the clock
    int takenAfterLeast, takenBefore;  // seconds waited
    const char* rule;                  // as the line says it
  } cases[] = {
      // "Fresh" is a minute ahead: the fast clock's seconds since 1970 run on from the
      // program's start, however long a busy machine takes to get there.
      {"fresh", true, -60, 60, 62, kSilent},
      {"ten minutes old", true, 600, 15, 17, kOld},
      {"an hour ahead of the clock", true, -3600, 60, 62, kSilent},
      {"empty, fresh", false, -60, 60, 62, kSilent},
      {"empty, old", false, 600, 15, 17, kOld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    WriteFile(kHolderFileName,
              c.holderFile ? HolderText({"elsewhere", "linux pidns:1", 77, "b:1"}) : "");
    fs::last_write_time(kHolderFileName, fs::file_time_type::clock::now() - seconds(c.ageSeconds));
    Program program;
    program.Granted();
    BoardLock lock;
    ASSERT_EQ(program.Take(&lock, seconds(300)), LockState::kHeld);
    EXPECT_GE(program.waited, seconds(c.takenAfterLeast));
    EXPECT_LT(program.waited, seconds(c.takenBefore));
    ASSERT_EQ(program.notices.size(), 1u);
    EXPECT_EQ(program.notices[0],
              std::string(c.holderFile ? "Zentary.HLD of zentinst (process 77 on elsewhere)"
                                       : "Zentary.HLD") +
                  " was not renewed for " + c.rule + "; taking the board lock over.");
    EXPECT_EQ(program.console.text(), "Waiting for another Zentary program to finish...\n");
    EXPECT_EQ(ParseHolderFile(ReadFile(kHolderFileName))->holder.pid,
              HostHolderFiles().ThisProcess().pid);
  }
}

}  // namespace
}  // namespace zentary::testing
