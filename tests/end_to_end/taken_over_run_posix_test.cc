// A zentary run of another machine, stopped while it holds the board (a suspended machine;
// every OS lock granted, as a share whose client keeps its locks to itself grants them),
// taken over by a run of this one that compiles the calls logged meanwhile, then resumed: it
// writes nothing, ends with the lost board's line and exit code, and every call counts once.
// strace stops the run where it is about to mark the lists due, right after it compiled: at
// the third look at Zentary.LST (the first two come before the data file is read).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "shared/board_lock.h"
#include "shared/user_table.h"
#include "support/call_text.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

std::string Calls(int from, int to) {
  std::string text;
  for (int n = from; n < to; ++n) text += ShortCall("CALLER " + std::to_string(n));
  return text;
}

// The process that the holder file names, once it is stopped; 0 after `limit`.
pid_t StoppedHolder(seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    std::ifstream holder(kHolderFileName);
    for (std::string line; std::getline(holder, line);) {
      if (!line.starts_with("process ")) continue;
      const pid_t pid = std::stoi(line.substr(8));
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string text;
      std::getline(stat, text);
      const std::size_t close = text.rfind(") ");
      if (close != std::string::npos && (text[close + 2] == 't' || text[close + 2] == 'T')) {
        return pid;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

int CallsCounted() {
  TestServices t;
  UserTable users;
  LoadUserTable(t.services, users);
  int calls = 0;
  for (int slot = 1; slot <= users.UserCount(); ++slot) calls += users[slot].Calls;
  return calls;
}

TEST(TakenOverRunTest, AStoppedRunOfAnotherMachineThatWasTakenOverWritesNothing) {
  if (RunProgram("/bin/sh", {"-c", "strace -f -qq -o /dev/null true"}).exitCode != 0) {
    GTEST_SKIP() << "strace is missing or may not trace here";
  }
  ScratchDirectory dir;
  WriteFile("ACTIVITY.LOG", Calls(0, 20));
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM).exitCode, 0);
  WriteFile("ACTIVITY.LOG", Calls(0, 50));
  const std::string granted = std::string("LD_PRELOAD=") + GRANTED_LOCKS_LIBRARY;
  // A program built with the address sanitizer wants its runtime first; the shim needs none.
  const std::string sanitizer = "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0";
  RunOptions stopping;
  stopping.arguments = {
      "-f",           "-qq",         "-o", "/dev/null",
      "-P",           "Zentary.LST", "-e", "inject=newfstatat,stat,statx:signal=SIGSTOP:when=3",
      "-E",           granted,       "-E", sanitizer,
      ZENTARY_PROGRAM};
  StartedProgram suspended("/usr/bin/strace", stopping);
  const pid_t pid = StoppedHolder(seconds(30));
  ASSERT_NE(pid, 0) << "the run did not stop";

  // Its machine stays suspended for ten minutes, as its holder file's time tells, while the
  // board logs 40 more calls and a run here takes the board over.
  std::string holder = ReadFile(kHolderFileName);
  const std::size_t host = holder.find("\nhost ") + 6;
  holder.replace(host, holder.find('\n', host) - host, "suspended-machine");
  WriteFile(kHolderFileName, holder);
  fs::last_write_time(kHolderFileName, fs::file_time_type::clock::now() - seconds(600));
  WriteFile("ACTIVITY.LOG", Calls(0, 90));
  RunOptions taking;
  taking.environment = {granted, sanitizer};
  const ProgramResult other = RunProgram(ZENTARY_PROGRAM, taking);
  ASSERT_EQ(other.exitCode, 0) << other.out;
  EXPECT_NE(other.out.find("on suspended-machine) was not renewed for 15 seconds"),
            std::string::npos)
      << other.out;
  const std::string data = ReadFile("Zentary.DAT");
  const std::string marker = ReadFile("Zentary.SIZ");

  ::kill(pid, SIGCONT);
  const ProgramResult resumed = suspended.Wait();
  EXPECT_EQ(resumed.exitCode, kTakenOverExitCode) << resumed.out;
  EXPECT_NE(resumed.out.find(kTakenOverText), std::string::npos) << resumed.out;
  EXPECT_TRUE(ReadFile("Zentary.DAT") == data) << "the data file is not the other run's";
  EXPECT_EQ(ReadFile("Zentary.SIZ"), marker);
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name[0] != '.' && name != "Zentary.CMT" && name != "Zentary.LST" &&
                name != kHolderFileName)
        << name << " was left";
  }
  EXPECT_EQ(CallsCounted(), 90);
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM).exitCode, 0);
  EXPECT_EQ(CallsCounted(), 90);
}

}  // namespace
}  // namespace zentary::testing
