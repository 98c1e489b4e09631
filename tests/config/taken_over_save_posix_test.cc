// zentinst's saves of a board that was taken over while zentinst was stopped (a suspended
// machine, every OS lock granted as a share whose client keeps its locks to itself grants
// them): the program that took the board over compiled calls meanwhile, and the stopped one,
// resumed, writes nothing, ends with the line and the exit code of a lost board, and leaves
// the other's files as they were.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "board/board_lock.h"
#include "config/purge.h"
#include "platform/run_error.h"
#include "support/board_user_records.h"
#include "support/counting_alarm.h"
#include "support/fast_clock.h"
#include "support/holder_files_of.h"
#include "support/memory_console.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_locks.h"
#include "support/test_services.h"
#include "support/users.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// A program whose OS locks are all granted, on a clock thirty times as fast (its own clock and
// holder files, which TestServices does not replace).
struct Program {
  explicit Program(const std::string& host) : files(host) {}
  MemoryConsole console;
  FastClock clock{30};
  CountingAlarm alarm;
  ScriptedFileLocks locks;
  HolderFilesOf files;
  Services services{HostFileSystem(),  console, clock,     alarm, HostThreads(), locks,
                    HostEnvironment(), files,   "zentinst"};
  BoardLock lock;
  UserTable users;

  // Takes the board and reads the data file, as zentinst's screens do.
  bool TakeAndRead() {
    locks.alwaysGranted = true;
    LockWaiting waiting;
    waiting.limit = seconds(300);
    LockState state = LockState::kHeld;
    lock = TakeBoardLock(services, waiting, &state);
    if (state != LockState::kHeld) return false;
    LoadUserTable(services, users);
    lock.NoteDataFileRead(services);
    return true;
  }
};

// Whatever fails, the stopped program does not outlive the test.
struct StoppedProcess {
  pid_t pid;
  bool waited = false;
  int Wait() {
    int status = 0;
    ::waitpid(pid, &status, 0);
    waited = true;
    return status;
  }
  ~StoppedProcess() {
    if (waited) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
};

TEST(TakenOverSaveTest, AStoppedSaveThatWasTakenOverWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(Program&)> save;
  } cases[] = {
      {"the purge",
       [](Program& p) {
         OptionsRecord options = DefaultOptions();
         PurgeAgainstBoardUserFile(p.services, options, p.users, p.lock);
       }},
      {"the editor's save", [](Program& p) { SaveUserTable(p.services, p.users, true, p.lock); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    WriteFile("USERFILE.DAT", BoardRecord("NOT A USER", 0) + BoardRecord("ANN", 1));
    TestServices t;
    SaveUserTable(t.services, Users({{"ANN", 5}, {"GONE", 3}}), true, BoardLock());
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t stopped = ::fork();
    if (stopped == 0) {
      static Program program("suspended");
      const char taken = program.TakeAndRead() ? 'y' : 'n';
      if (::write(ready[1], &taken, 1) != 1) ::_exit(2);
      char byte;
      if (::read(go[0], &byte, 1) != 1) ::_exit(2);
      try {
        c.save(program);
      } catch (const RunError& error) {
        program.lock.Release();
        ::_exit(error.code() == kTakenOverExitCode && error.what() == std::string(kTakenOverText)
                    ? 0
                    : 1);
      }
      ::_exit(3);  // it saved
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    ::kill(stopped, SIGSTOP);
    StoppedProcess guard{stopped};
    // Stopped for ten minutes, as its file's time tells: another program takes the board over
    // and compiles 100 calls of ANN.
    fs::last_write_time(kHolderFileName, fs::file_time_type::clock::now() - seconds(600));
    std::string compiled;
    {
      Program other("node-2");
      ASSERT_TRUE(other.TakeAndRead());
      other.users[1].Calls += 100;
      SaveUserTable(other.services, other.users, true, other.lock);
      compiled = ReadFile("Zentary.DAT");
    }
    // The mark that the saves so far made the lists due: the stopped program must not set it.
    fs::remove("Zentary.LST");
    ::kill(stopped, SIGCONT);
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    const int status = guard.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(ReadFile("Zentary.DAT"), compiled);
    EXPECT_EQ(ListDirectory(), "USERFILE.DAT Zentary.DAT");
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
  }
}

}  // namespace
}  // namespace zentary::testing
