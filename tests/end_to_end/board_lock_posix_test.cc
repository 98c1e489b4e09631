// The built programs taking turns on one board: a run that finds the board lock held waits,
// gives up after its limit with exit code 75 and every file as it was, and goes on at once
// when the holder ends, however it ended.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "board/board_holder_file.h"
#include "platform/holder_file.h"
#include "shared/options.h"
#include "support/call_text.h"
#include "support/holding_process.h"
#include "support/lock_holder.h"
#include "support/options_without_lists.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

const char* const kWaitingLine = "Waiting for another Zentary program to finish...\n";

std::string Call(const std::string& name) { return ShortCall(name); }

// A board whose lists are off, with a data file and a marker of an earlier run and one new
// call in the log.
void WriteBoard() {
  TestServices t;
  SaveOptions(t.services, OptionsWithoutLists());
  WriteFile("ACTIVITY.LOG", Call("ANN LEE"));
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM).exitCode, 0);
  WriteFile("ACTIVITY.LOG", Call("ANN LEE") + Call("BOB RAY"));
}

// Every file of the directory with its content and modification time.
std::map<std::string, std::string> Snapshot() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    struct stat st;
    ::stat(name.c_str(), &st);
    files[name] = ReadFile(name) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
                  std::to_string(st.st_mtim.tv_nsec);
  }
  return files;
}

RunOptions Waiting(const char* seconds, bool asNobody = false) {
  RunOptions options;
  options.environment = {std::string("ZENTARY_LOCK_WAIT=") + seconds};
  options.asNobody = asNobody;
  return options;
}

TEST(BoardLockTest, ARunGivesUpAfterItsLimitWithEveryFileAsItWas) {
  for (bool otherUser : {false, true}) {  // the holder is root; the run root or nobody
    if (otherUser && !CanRunAsNobody()) continue;
    SCOPED_TRACE(otherUser ? "as another user" : "as the same user");
    ScratchDirectory dir;
    ::chmod(dir.path().c_str(), 0777);
    WriteBoard();
    LockHolder holder;
    const auto before = Snapshot();
    const auto start = std::chrono::steady_clock::now();
    ProgramResult run = RunProgram(ZENTARY_PROGRAM, Waiting("1", otherUser));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_EQ(run.exitCode, 75);
    EXPECT_EQ(run.out, std::string(kWaitingLine) +
                           "Gave up waiting for another Zentary program after 1 second; nothing "
                           "was changed. Try again later.\n");
    EXPECT_EQ(Snapshot(), before);

    // The holder killed, the next run takes the lock at once and compiles the new call.
    holder.Kill();
    run = RunProgram(ZENTARY_PROGRAM, Waiting("0"));
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("Waiting"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Adding  BOB RAY"), std::string::npos) << run.out;
  }
}

// Wine's LockFileEx and a Samba share's posix locking lock the first byte of Zentary.LCK, the
// NFS client the whole file: a Windows program's or another machine's lock holds a run back
// as the programs' own does.
TEST(BoardLockTest, ARecordLockOfAnotherProgramHoldsARunBackAsTheProgramsOwnDoes) {
  for (off_t length : {1, 0}) {
    SCOPED_TRACE(length == 1 ? "the first byte" : "the whole file");
    ScratchDirectory dir;
    WriteBoard();
    auto holder = std::make_unique<HoldingProcess>(
        [&] { return TakeRecordLock("Zentary.LCK", 0, length, true); });
    ASSERT_TRUE(holder->held());
    const auto before = Snapshot();
    ProgramResult run = RunProgram(ZENTARY_PROGRAM, Waiting("0"));
    EXPECT_EQ(run.exitCode, 75) << run.out;
    EXPECT_EQ(Snapshot(), before);

    StartedProgram waiting(ZENTARY_PROGRAM, Waiting("30"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.reset();
    run = waiting.Wait();
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.rfind(kWaitingLine, 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Adding  BOB RAY"), std::string::npos) << run.out;
  }
}

TEST(BoardLockTest, AWaitingRunGoesOnWhenTheHolderEnds) {
  ScratchDirectory dir;
  WriteBoard();
  auto holder = std::make_unique<LockHolder>();
  StartedProgram waiting(ZENTARY_PROGRAM, Waiting("30"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  holder.reset();
  ProgramResult run = waiting.Wait();
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.rfind(kWaitingLine, 0), 0u) << run.out;
  EXPECT_NE(run.out.find("Adding  BOB RAY"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Zentary finished."), std::string::npos) << run.out;
}

TEST(BoardLockTest, ALockFileThatCannotBeCreatedIsRuntimeError5AndChangesNothing) {
  if (!CanRunAsNobody()) GTEST_SKIP() << "needs root to run as another user";
  ScratchDirectory dir;
  WriteBoard();
  fs::remove("Zentary.LCK");
  const auto before = Snapshot();
  ::chmod(dir.path().c_str(), 0555);
  RunOptions options;
  options.asNobody = true;
  ProgramResult run = RunProgram(ZENTARY_PROGRAM, options);
  ::chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.out, "Runtime error 5: access denied: Zentary.LCK\n");
  EXPECT_EQ(Snapshot(), before);
}

// A holder file whose holder has ended, in a folder that may not be written: no waiting
// changes that, so the run ends at once with the access error and changes nothing.
TEST(BoardLockTest, AGoneHolderInAFolderThatMayNotBeWrittenIsRuntimeError5AtOnce) {
  if (!CanRunAsNobody()) GTEST_SKIP() << "needs root to run as another user";
  ScratchDirectory dir;
  WriteBoard();
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  HolderRecord ended;
  ended.holder = HostHolderFiles().ThisProcess();
  ended.holder.pid = gone;
  ended.program = "zentary";
  ended.token = "0123456789abcdef";
  WriteFile(kHolderFileName, HolderFileText(ended));
  ::chmod("Zentary.LCK", 0666);
  const auto before = Snapshot();
  ::chmod(dir.path().c_str(), 0555);
  RunOptions options = Waiting("60", true);
  const auto start = std::chrono::steady_clock::now();
  ProgramResult run = RunProgram(ZENTARY_PROGRAM, options);
  const auto took = std::chrono::steady_clock::now() - start;
  ::chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.out, "Runtime error 5: access denied: Zentary.HLD\n");
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace zentary::testing
