// The holder file of the board lock excludes where the OS lock does not (every OS lock
// granted, as a network client holding a lease grants them): it is never taken over from a
// live holder, a holder that renews keeps it however long it holds, and a holder that is gone
// does not keep the board: at once when it was of this host, after the stated time when not.
// Waits of a minute run on a clock thirty times as fast.

#include "shared/board_holder_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_error.h"
#include "shared/board_lock.h"
#include "support/counting_alarm.h"
#include "support/fast_clock.h"
#include "support/memory_console.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_locks.h"
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "support/holding_process.h"
#endif

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kSpeed = 30;

// Forwards to the host's holder files, naming this process as `host` says (another
// machine, so that only renewals tell whether it lives).
class HolderFilesOf : public HolderFiles {
 public:
  explicit HolderFilesOf(std::string host = "") : host_(std::move(host)) {}
  int Create(const std::string& path, const std::string& content,
             std::unique_ptr<HolderFileHandle>* handle) override {
    return base_.Create(path, content, handle);
  }
  int Read(const std::string& path, std::string* content, std::int64_t* modified) override {
    return base_.Read(path, content, modified);
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (beforeRename) std::exchange(beforeRename, nullptr)();
    return base_.Rename(from, to);
  }
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    return base_.RenameNoReplace(from, to);
  }
  int Remove(const std::string& path) override { return base_.Remove(path); }
  ProcessIdentity ThisProcess() override {
    ProcessIdentity self = base_.ThisProcess();
    if (!host_.empty()) self.host = host_;
    return self;
  }
  ProcessState StateOf(const ProcessIdentity& identity) override { return base_.StateOf(identity); }
  // Done once, at the next move of a file: what another program does meanwhile.
  std::function<void()> beforeRename;

 private:
  HolderFiles& base_ = HostHolderFiles();
  std::string host_;
};

// A program that takes the board lock with every OS lock granted.
struct Program {
  explicit Program(const std::string& host = "") : files(host) {}
  MemoryConsole console;
  FastClock clock{kSpeed};
  CountingAlarm alarm;
  ScriptedFileLocks locks;
  HolderFilesOf files;
  Services services{HostFileSystem(),  console, clock,    alarm, HostThreads(), locks,
                    HostEnvironment(), files,   "zentary"};
  std::vector<std::string> notices;
  milliseconds waited{0};

  Program& Granted() {
    locks.alwaysGranted = true;
    return *this;
  }
  // Takes the lock, waiting up to `limit` of this program's clock.
  LockState Take(BoardLock* lock, seconds limit) {
    LockWaiting waiting;
    waiting.limit = limit;
    waiting.started = [this] { console.WriteLine(kWaitingForLockText); };
    waiting.notice = [this](const std::string& line) { notices.push_back(line); };
    LockState state = LockState::kHeld;
    const milliseconds start = clock.Elapsed();
    *lock = TakeBoardLock(services, waiting, &state);
    waited = clock.Elapsed() - start;
    return state;
  }
};

std::string HolderText(const ProcessIdentity& who, long renewal = 0) {
  HolderRecord record;
  record.holder = who;
  record.program = "zentinst";
  record.token = "0123456789abcdef";
  record.renewal = renewal;
  return HolderFileText(record);
}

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

#ifndef _WIN32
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
#endif

}  // namespace
}  // namespace zentary::testing
