// Runs of the built zentary that overlap, as cron and the nodes' batch jobs start them, and a
// board that appends calls while runs read its log: no call is lost or counted twice.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/node_logs.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

const char* const kLog = "node1/ACTIVITY.LOG";

RunOptions Quiet() {
  RunOptions options;
  options.arguments = {"--quiet"};
  options.environment = {"ZENTARY_LOCK_WAIT=30"};
  return options;
}

// A board of its own in `directory` under the current one.
void MakeBoard(const std::string& directory) {
  fs::create_directories(directory + "/node1");
  WriteFile(directory + "/Zentary.OPT", NodeBoardOptionsFile());
  WriteFile(directory + "/" + kLog, "");
}

// Appends `text` to the log in one write, as the board appends a whole call.
void Append(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fd);
}

// The call with a line of blanks after its log-on line, up to `size` bytes.
std::string PaddedTo(std::string call, std::size_t size) {
  const std::string lineEnd = "\r\n";
  const std::size_t logOnEnd = call.find(lineEnd, call.find(lineEnd) + 2) + 2;
  call.insert(logOnEnd, " " + std::string(size - call.size() - 3, ' ') + lineEnd);
  return call;
}

void RunIn(const std::string& directory) {
  fs::current_path(directory);
  ProgramResult run = RunProgram(ZENTARY_PROGRAM, Quiet());
  fs::current_path("..");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST(OverlappingRunsTest, RunsStartedTogetherAfterEveryChunkGiveTheTotalsOfOneRunAfterEach) {
  ScratchDirectory dir;
  MakeBoard("together");
  MakeBoard("one");
  CallMaker calls(7);
  for (int chunk = 0; chunk < 8; ++chunk) {
    SCOPED_TRACE("chunk " + std::to_string(chunk));
    const std::string text = calls.Calls(60 + chunk * 13);
    Append(std::string("together/") + kLog, text);
    Append(std::string("one/") + kLog, text);

    fs::current_path("together");
    std::vector<std::unique_ptr<StartedProgram>> runs;
    for (int r = 0; r < 4; ++r)
      runs.push_back(std::make_unique<StartedProgram>(ZENTARY_PROGRAM, Quiet()));
    fs::current_path("..");
    for (auto& run : runs) {
      ProgramResult result = run->Wait();
      EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    }
    RunIn("one");
  }
  EXPECT_EQ(ReadFile("together/Zentary.SIZ"), ReadFile("one/Zentary.SIZ"));
  EXPECT_EQ(SortedRecords(ReadFile("together/Zentary.DAT")),
            SortedRecords(ReadFile("one/Zentary.DAT")));
}

TEST(OverlappingRunsTest, CallsAppendedWhileRunsReadTheLogAreEachCountedOnce) {
  ScratchDirectory dir;
  MakeBoard("growing");
  MakeBoard("one");
  CallMaker calls(11);
  // Every call is padded to one size that divides a page, so that each append begins at a
  // multiple of its size and never spans two pages: the size that a run takes at open then
  // always ends between whole calls (a write that spans pages grows the file a page at a time,
  // and a run may see the half of a call).
  std::vector<std::string> appended;
  for (int i = 0; i < 1500; ++i) appended.push_back(calls.Calls(1));
  std::size_t callSize = 256;
  for (const std::string& call : appended) {
    while (callSize < call.size() + 10) callSize *= 2;
  }
  ASSERT_EQ(4096 % callSize, 0u);
  for (std::string& call : appended) call = PaddedTo(call, callSize);

  std::atomic<bool> writing{true};
  const std::string log = dir.path() + "/growing/" + kLog;  // the runs change directory
  std::thread board([&] {
    for (const std::string& call : appended) {
      Append(log, call);
      std::this_thread::sleep_for(std::chrono::microseconds(700));
    }
    writing = false;
  });
  int runs = 0;
  fs::current_path("growing");
  while (writing) {
    ProgramResult run = RunProgram(ZENTARY_PROGRAM, Quiet());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    ++runs;
  }
  board.join();
  fs::current_path("..");
  RunIn("growing");
  EXPECT_GE(runs, 2) << "the runs should have met the board appending";

  std::string whole;
  for (const std::string& call : appended) whole += call;
  WriteFile(std::string("one/") + kLog, whole);
  RunIn("one");
  EXPECT_EQ(ReadFile("growing/Zentary.SIZ"), std::to_string(whole.size()) + "\r\n");
  EXPECT_EQ(SortedRecords(ReadFile("growing/Zentary.DAT")),
            SortedRecords(ReadFile("one/Zentary.DAT")));
}

}  // namespace
}  // namespace zentary::testing
