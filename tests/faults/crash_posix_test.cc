// Kills the built zentary with SIGKILL at random moments of a run on a large log (32 MiB), then
// lets a clean run go through, and checks that the totals end as after one uninterrupted run.
// The only other outcome allowed is a kill between the renames of the data file and of the
// marker (new data file, old marker), which makes the next run count the new calls again; such
// trials are recognised and counted.
//
// ZENTARY_CRASH_TRIALS sets the number of trials (200 by default; under the sanitizers 40, on
// an 8 MiB log).

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>
#include <vector>

#include "faults/board_fixture.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The sanitizers slow every run down many times: they get a smaller log and fewer trials.
#if defined(__SANITIZE_ADDRESS__)
#define ZENTARY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTARY_SANITIZED 1
#endif
#endif
#ifdef ZENTARY_SANITIZED
constexpr int kDefaultTrials = 40;
constexpr std::size_t kLogSize = 8u * 1024 * 1024;
#else
constexpr int kDefaultTrials = 200;
constexpr std::size_t kLogSize = 32u * 1024 * 1024;
#endif

// Starts zentary in `directory` with its output thrown away.
pid_t StartZentary(const std::string& directory) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    if (::chdir(directory.c_str()) != 0 || null < 0) _exit(126);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(ZENTARY_PROGRAM, ZENTARY_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunZentary(const std::string& directory) {
  pid_t pid = StartZentary(directory);
  return pid > 0 ? Wait(pid) : -1;
}

std::string Read(const fs::path& path) {
  return fs::exists(path) ? ReadFile(path.string()) : "(none)";
}

void Write(const fs::path& path, const std::string& bytes) { WriteFile(path.string(), bytes); }

// Removes what a killed run may leave: temporary files, the lists and the error log; returns
// the number of temporary files.
int ClearLeftovers(const fs::path& directory) {
  int temporaries = 0;
  for (const fs::path& place : {directory, directory / "lists"}) {
    for (const auto& entry : fs::directory_iterator(place)) {
      if (entry.path().filename().string().ends_with(".tmp")) {
        ++temporaries;
        fs::remove(entry.path());
      }
    }
  }
  fs::remove_all(directory / "lists");
  fs::create_directories(directory / "lists");
  fs::remove(directory / "Zentary.ERR");
  return temporaries;
}

struct Figures {
  int before = 0;          // killed before the data file was replaced
  int after = 0;           // killed after both files were replaced
  int between = 0;         // killed between the two renames
  int leftTemporaries = 0; // kills that left a temporary file behind
  std::string failure;
};

struct Board {
  std::string dataBefore, markerBefore, dataAfter, markerAfter;
  double runSeconds = 0;
};

// Runs the trials `first`, `first + step`, ... below `trials` in `directory`.
void RunTrials(const fs::path& directory, const Board& board, int first, int step, int trials,
               Figures& figures) {
  std::mt19937 random(20240605u + static_cast<unsigned>(first));
  for (int trial = first; trial < trials; trial += step) {
    Write(directory / "Zentary.DAT", board.dataBefore);
    Write(directory / "Zentary.SIZ", board.markerBefore);
    ClearLeftovers(directory);
    // Half the kills fall anywhere in the run, half near its end, where the files are replaced.
    double fraction = trial % 2 == 0 ? std::uniform_real_distribution<>(0.0, 1.1)(random)
                                     : std::uniform_real_distribution<>(0.85, 1.15)(random);
    pid_t pid = StartZentary(directory.string());
    if (pid <= 0) {
      figures.failure = "cannot start zentary";
      return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(fraction * board.runSeconds));
    ::kill(pid, SIGKILL);
    Wait(pid);

    const std::string where = "trial " + std::to_string(trial) + ", killed at " +
                              std::to_string(fraction) + " of the run: ";
    const std::string data = Read(directory / "Zentary.DAT");
    const std::string marker = Read(directory / "Zentary.SIZ");
    bool killedBetween = false;
    if (data == board.dataBefore && marker == board.markerBefore) {
      ++figures.before;
    } else if (data == board.dataAfter && marker == board.markerAfter) {
      ++figures.after;
    } else if (data == board.dataAfter && marker == board.markerBefore) {
      killedBetween = true;
      ++figures.between;
    } else {
      figures.failure = where + "torn state: data file " +
                        (data == board.dataBefore  ? "old"
                         : data == board.dataAfter ? "new"
                                                   : "neither old nor new") +
                        ", marker " + marker;
      return;
    }
    if (ClearLeftovers(directory) > 0) ++figures.leftTemporaries;

    if (int code = RunZentary(directory.string()); code != 0) {
      figures.failure = where + "the next run ended with " + std::to_string(code);
      return;
    }
    if (Read(directory / "Zentary.SIZ") != board.markerAfter) {
      figures.failure = where + "the next run left the marker at " +
                        Read(directory / "Zentary.SIZ");
      return;
    }
    const bool same = Read(directory / "Zentary.DAT") == board.dataAfter;
    if (!killedBetween && !same) {
      figures.failure = where + "calls lost or counted twice";
      return;
    }
    if (killedBetween && same) {
      figures.failure = where + "between the renames, yet the next run counted nothing again";
      return;
    }
  }
}

TEST(CrashTest, KillingARunAtAnyMomentLosesNoCallAndCountsNoneTwice) {
  int trials = kDefaultTrials;
  if (const char* text = std::getenv("ZENTARY_CRASH_TRIALS")) trials = std::atoi(text);
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", FormatOptionsFile(BoardOptions()));
  fs::create_directories("board");
  fs::create_directories("lists");
  WriteFile("board/USERFILE.DAT", BoardUserFile({{"John Smith", 12}, {"Ann Berg", 4}}));

  // Compiled before: a first part of the log. New since: tens of megabytes.
  const std::string oldCalls = GeneratedLog(11, 2000, 300);
  WriteFile("board/ACTIVITY.LOG", oldCalls);
  ASSERT_EQ(RunZentary("."), 0);
  Board board;
  board.dataBefore = ReadFile("Zentary.DAT");
  board.markerBefore = ReadFile("Zentary.SIZ");
  std::string log = oldCalls;
  while (log.size() < kLogSize) {
    log += GeneratedLog(static_cast<std::uint32_t>(12 + log.size()), 20000, 700);
  }
  WriteFile("board/ACTIVITY.LOG", log);

  Clock::time_point start = Clock::now();
  ASSERT_EQ(RunZentary("."), 0);
  board.runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  board.dataAfter = ReadFile("Zentary.DAT");
  board.markerAfter = ReadFile("Zentary.SIZ");
  ASSERT_NE(board.dataAfter, board.dataBefore);

  // Each worker has a board of its own; the log is shared through a hard link.
  const int workers =
      std::max(1, std::min(4, static_cast<int>(std::thread::hardware_concurrency()) / 2));
  std::vector<Figures> figures(static_cast<std::size_t>(workers));
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    fs::path place = "worker" + std::to_string(w);
    fs::create_directories(place / "board");
    fs::copy_file("Zentary.OPT", place / "Zentary.OPT");
    fs::copy_file("board/USERFILE.DAT", place / "board/USERFILE.DAT");
    std::error_code linkFailed;
    fs::create_hard_link("board/ACTIVITY.LOG", place / "board/ACTIVITY.LOG", linkFailed);
    if (linkFailed) fs::copy_file("board/ACTIVITY.LOG", place / "board/ACTIVITY.LOG");
    fs::create_directories(place / "lists");
  }
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back(RunTrials, fs::absolute("worker" + std::to_string(w)), std::cref(board),
                         w, workers, trials, std::ref(figures[static_cast<std::size_t>(w)]));
  }
  for (std::thread& thread : threads) thread.join();

  Figures total;
  for (const Figures& f : figures) {
    EXPECT_EQ(f.failure, "");
    total.before += f.before;
    total.after += f.after;
    total.between += f.between;
    total.leftTemporaries += f.leftTemporaries;
  }
  std::cout << "[ crash    ] log of " << log.size() / (1024 * 1024) << " MiB, run of "
            << board.runSeconds << " s, " << workers << " workers; " << trials
            << " trials: killed before the data file was replaced " << total.before
            << ", after both files " << total.after << ", between the two renames "
            << total.between << "; temporary files left by " << total.leftTemporaries
            << " kills\n";
  if (::testing::Test::HasFailure()) return;
  EXPECT_EQ(total.before + total.after + total.between, trials);
}

}  // namespace
}  // namespace zentary::testing
