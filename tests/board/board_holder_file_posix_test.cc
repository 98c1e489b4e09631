// The holder file on the host: a holder of this machine is asked about by its process, a
// take-over leaves what another waiter put there, and two processes with every OS lock granted
// exclude each other.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "board/board_holder_file.h"
#include "board/board_lock.h"
#include "platform/run_error.h"
#include "support/counting_alarm.h"
#include "support/fast_clock.h"
#include "support/memory_console.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_locks.h"

#include <thread>

#include "support/holder_file_program.h"
#include "support/holding_process.h"

namespace zentary::testing {
namespace {

// A holder of this machine is asked about by its process: one that runs keeps the file
// however long it is silent, one that ended, or whose number a new process has, is taken over
// at once and without a word.
TEST(HolderFileTest, ThisMachinesHolderKeepsItWhileItsProcessRuns) {
  const ProcessIdentity self = HostHolderFiles().ThisProcess();
  ASSERT_EQ(self.system.rfind("linux", 0), 0u) << self.system;
  ProcessIdentity first = self;  // the first process: it runs as long as the machine
  first.pid = 1;
  {  // its start, from where the programs read it

    std::string boot = self.started.substr(0, self.started.rfind(':'));
    std::ifstream stat("/proc/1/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string field;
    for (int n = 3; n <= 22; ++n) fields >> field;
    first.started = boot + ":" + field;
  }
  ProcessIdentity reused = first;  // the number, but another start
  reused.started += "1";
  ProcessIdentity otherBoot = first;
  otherBoot.started = "another-boot" + first.started.substr(first.started.rfind(':'));
  struct Case {
    const char* what;
    ProcessIdentity holder;
    LockState state;
  } cases[] = {
      {"runs", first, LockState::kTaken},
      {"number used again", reused, LockState::kHeld},
      {"of an earlier boot", otherBoot, LockState::kHeld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    WriteFile(kHolderFileName, HolderText(c.holder));
    fs::last_write_time(kHolderFileName, fs::file_time_type::clock::now() - seconds(600));
    Program program;
    program.Granted();
    BoardLock lock;
    EXPECT_EQ(program.Take(&lock, seconds(120)), c.state);
    EXPECT_TRUE(program.notices.empty());
    if (c.state == LockState::kHeld) {
      // At once: the flushes of the claim and the new file, on a busy machine thirty times.
      EXPECT_LT(program.waited, seconds(5));
    } else {
      EXPECT_EQ(ReadFile(kHolderFileName), HolderText(c.holder));
    }
  }
}

// A take-over moves the file aside before it removes it: when another waiter has put its own
// file under the name meanwhile, that file is put back, not removed.
TEST(HolderFileTest, ATakeOverLeavesAFileThatAnotherWaiterPutThereMeanwhile) {
  ScratchDirectory dir;
  WriteFile(kHolderFileName, HolderText({"elsewhere", "linux pidns:1", 77, "b:1"}));
  fs::last_write_time(kHolderFileName, fs::file_time_type::clock::now() - seconds(600));
  Program program;
  program.Granted();
  const std::string theOthers = HolderText({"node-2", "windows", 31, "133"});
  program.files.beforeRename = [&] { WriteFile(kHolderFileName, theOthers); };
  BoardLock lock;
  EXPECT_EQ(program.Take(&lock, seconds(40)), LockState::kTaken);
  EXPECT_EQ(ReadFile(kHolderFileName), theOthers);
  EXPECT_EQ(ListDirectory(), "Zentary.HLD");  // nothing left aside
}

// Two processes whose OS locks are both granted still take turns: a live holder is waited
// for however long, whether it is of this machine or renews from another; one that is killed
// does not keep the board past the stated time.
TEST(HolderFileTest, TwoProcessesWithEveryOSLockGrantedExcludeEachOther) {
  struct Case {
    const char* what;
    const char* holderHost;  // "": this machine
    int takenBefore;         // seconds waited once it is killed
    bool said;
  } cases[] = {
      {"of this machine", "", 5, false},  // at once, as above
      {"of another machine", "elsewhere", 62, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    HoldingProcess holder([&] {
      // Held until the process is killed; each holder is a new process, so these are new.
      static Program program(c.holderHost);
      static BoardLock lock;
      return program.Granted().Take(&lock, seconds(0)) == LockState::kHeld;
    });
    ASSERT_TRUE(holder.held());
    const std::string held = ReadFile(kHolderFileName);

    // A minute and a half of waiting: the holder renews all along and keeps it.
    Program waiter;
    waiter.Granted();
    BoardLock lock;
    EXPECT_EQ(waiter.Take(&lock, seconds(90)), LockState::kTaken);
    EXPECT_EQ(waiter.console.text(), "Waiting for another Zentary program to finish...\n");
    EXPECT_TRUE(waiter.notices.empty());
    const std::optional<HolderRecord> renewed = ParseHolderFile(ReadFile(kHolderFileName));
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->token, ParseHolderFile(held)->token);
    if (c.holderHost[0] != '\0') {
      EXPECT_GT(renewed->renewal, 10);
    }

    holder.Kill();
    EXPECT_EQ(waiter.Take(&lock, seconds(300)), LockState::kHeld);
    EXPECT_LT(waiter.waited, seconds(c.takenBefore));
    EXPECT_EQ(waiter.notices.size(), c.said ? 1u : 0u);
  }
}

// A holder of another machine whose file's time lies ahead of the clock is judged by its
// silence alone, after the stale limit: the default wait outlasts it, also for a waiter that
// first waited for the OS lock, so every waiter takes it over and none gives up.
TEST(HolderFileTest, TheDefaultWaitOutlastsAStaleHolderDatedAhead) {
  ScratchDirectory dir;
  WriteFile(kHolderFileName, HolderText({"elsewhere", "linux pidns:1", 77, "b:1"}));
  fs::last_write_time(kHolderFileName, fs::file_time_type::clock::now() + seconds(3600));
  Program program;
  program.locks.takenAttempts = 4;  // some seconds of its clock
  BoardLock lock;
  EXPECT_EQ(program.Take(&lock, kDefaultLockWait), LockState::kHeld);
  EXPECT_GE(program.waited, kHolderStaleAfter);
}

// A directory, a link or a FIFO under the holder file's name is no holder file: the waiter
// says so and ends, and the thing stays where it is (never moved aside for good).
TEST(HolderFileTest, AHolderFileThatIsNoOrdinaryFileIsReportedAndLeftWhereItIs) {
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a directory", [] { fs::create_directory(kHolderFileName); }},
      {"a link", [] { fs::create_symlink("elsewhere", kHolderFileName); }},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo(kHolderFileName, 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    c.make();
    Program program;
    program.Granted();
    BoardLock lock;
    try {
      program.Take(&lock, seconds(300));
      ADD_FAILURE() << "taken";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), 3);
      EXPECT_EQ(std::string(error.what()), "Runtime error 3: not an ordinary file: Zentary.HLD");
    }
    EXPECT_EQ(ListDirectory(), "Zentary.HLD");
    EXPECT_NE(fs::symlink_status(kHolderFileName).type(), fs::file_type::regular);
  }
}

// Waiters that race over one holder whose process has ended, every OS lock granted (as a
// share whose client keeps its locks to itself): never two of them hold the board at once,
// also while one of them finishes and the next take over. Each holder marks its holding with
// a file created exclusively (a second holder would find it) and counts one call into a file
// it reads and rewrites (a second holder would lose one).
TEST(HolderFileTest, WaitersRacingOverAGoneHolderNeverHoldTogether) {
  struct Case {
    int waiters;
    int trials;
  } cases[] = {{16, 12}, {32, 6}};
  // A holder of this machine whose process has ended.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  ProcessIdentity ended = HostHolderFiles().ThisProcess();
  ended.pid = gone;
  for (const Case& c : cases) {
    for (int trial = 0; trial < c.trials; ++trial) {
      SCOPED_TRACE(std::to_string(c.waiters) + " waiters, trial " + std::to_string(trial));
      ScratchDirectory dir;
      WriteFile(kHolderFileName, HolderText(ended));
      WriteFile("count", "0");
      int start[2];
      ASSERT_EQ(::pipe(start), 0);
      std::vector<pid_t> waiters;
      for (int n = 0; n < c.waiters; ++n) {
        const pid_t pid = ::fork();
        if (pid == 0) {
          ::close(start[1]);
          char go;
          if (::read(start[0], &go, 1) != 0) ::_exit(3);  // all start when the pipe closes
          Program program;
          program.Granted();
          BoardLock lock;
          if (program.Take(&lock, seconds(600)) != LockState::kHeld) ::_exit(4);
          const int inside = ::open("inside", O_WRONLY | O_CREAT | O_EXCL, 0644);
          if (inside < 0) ::_exit(5);  // another holds it now
          const int count = std::stoi(ReadFile("count"));
          std::this_thread::sleep_for(milliseconds(1));
          WriteFile("count", std::to_string(count + 1));
          ::close(inside);
          ::unlink("inside");
          lock.Release();
          ::_exit(0);
        }
        waiters.push_back(pid);
      }
      ::close(start[0]);
      ::close(start[1]);
      for (pid_t pid : waiters) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      }
      EXPECT_EQ(ReadFile("count"), std::to_string(c.waiters));
      EXPECT_EQ(ListDirectory(), "count");  // no holder file, claim or moved file left
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace zentary::testing
