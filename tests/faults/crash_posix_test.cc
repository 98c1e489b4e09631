// Kills the built zentary with SIGKILL at random moments of a run on a large log (32 MiB), then
// lets a clean run go through, and checks that the totals and markers end as after one
// uninterrupted run, every time. A kill leaves the data file and the markers all old, all new,
// or (killed between their renames) the new data file with the commit record that the next run
// finishes; such trials are counted. The same on a board of three nodes, whose further logs
// have their marker (Zentary.NSZ) renamed after Zentary.SIZ.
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

#include "support/board_fixture.h"
#include "support/sanitized_build.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The sanitizers slow every run down many times: they get a smaller log and fewer trials.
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

// The temporary files in the board's directory and its lists' directory.
int CountTemporaries(const fs::path& directory) {
  int temporaries = 0;
  for (const fs::path& place : {directory, directory / "lists"}) {
    for (const auto& entry : fs::directory_iterator(place)) {
      temporaries += entry.path().filename().string().ends_with(".tmp") ? 1 : 0;
    }
  }
  return temporaries;
}

// Removes what a run may leave for the next one: temporary files, the commit record, the
// record that the lists are due, the lists and the error log.
void ClearLeftovers(const fs::path& directory) {
  for (const fs::path& place : {directory, directory / "lists"}) {
    for (const auto& entry : fs::directory_iterator(place)) {
      if (entry.path().filename().string().ends_with(".tmp")) fs::remove(entry.path());
    }
  }
  fs::remove(directory / "Zentary.CMT");
  fs::remove(directory / "Zentary.LST");
  fs::remove_all(directory / "lists");
  fs::create_directories(directory / "lists");
  fs::remove(directory / "Zentary.ERR");
}

struct Figures {
  int before = 0;           // killed before the data file was replaced
  int after = 0;            // killed after both files were replaced
  int between = 0;          // killed between the renames: the commit record stands
  int leftTemporaries = 0;  // kills that left a temporary file behind
  std::string failure;
};

// The markers' contents, in the order a run renames them.
using Markers = std::vector<std::string>;

struct Board {
  std::vector<std::string> markerNames;
  std::string dataBefore, dataAfter;
  Markers markersBefore, markersAfter;
  double runSeconds = 0;
};

Markers ReadMarkers(const fs::path& directory, const Board& board) {
  Markers markers;
  for (const std::string& name : board.markerNames) markers.push_back(Read(directory / name));
  return markers;
}

// True when the first markers are new and the rest old: a kill between two renames.
bool RenamedInPart(const Board& board, const Markers& markers) {
  for (std::size_t renamed = 0; renamed < markers.size(); ++renamed) {
    bool match = true;
    for (std::size_t i = 0; i < markers.size(); ++i) {
      match &= markers[i] == (i < renamed ? board.markersAfter[i] : board.markersBefore[i]);
    }
    if (match) return true;
  }
  return false;
}

std::string Describe(const Markers& markers) {
  std::string text;
  for (const std::string& marker : markers) text += (text.empty() ? "" : " | ") + marker;
  return text;
}

// Runs the trials `first`, `first + step`, ... below `trials` in `directory`.
void RunTrials(const fs::path& directory, const Board& board, int first, int step, int trials,
               Figures& figures) {
  std::mt19937 random(20240605u + static_cast<unsigned>(first));
  for (int trial = first; trial < trials; trial += step) {
    Write(directory / "Zentary.DAT", board.dataBefore);
    for (std::size_t i = 0; i < board.markerNames.size(); ++i) {
      Write(directory / board.markerNames[i], board.markersBefore[i]);
    }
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
    const Markers markers = ReadMarkers(directory, board);
    const bool record = fs::exists(directory / "Zentary.CMT");
    if (data == board.dataBefore && markers == board.markersBefore) {
      ++figures.before;
    } else if (data == board.dataAfter && markers == board.markersAfter) {
      ++figures.after;
    } else if (data == board.dataAfter && record && RenamedInPart(board, markers)) {
      ++figures.between;
    } else {
      figures.failure = where + "torn state: data file " +
                        (data == board.dataBefore  ? "old"
                         : data == board.dataAfter ? "new"
                                                   : "neither old nor new") +
                        ", markers " + Describe(markers) + (record ? ", commit record" : "");
      return;
    }
    // What the kill left stays for the next run: the commit record and its temporaries.
    if (CountTemporaries(directory) > 0) ++figures.leftTemporaries;

    if (int code = RunZentary(directory.string()); code != 0) {
      figures.failure = where + "the next run ended with " + std::to_string(code);
      return;
    }
    if (ReadMarkers(directory, board) != board.markersAfter) {
      figures.failure =
          where + "the next run left the markers at " + Describe(ReadMarkers(directory, board));
      return;
    }
    if (Read(directory / "Zentary.DAT") != board.dataAfter) {
      figures.failure = where + "calls lost or counted twice";
      return;
    }
    if (fs::exists(directory / "Zentary.CMT") || CountTemporaries(directory) > 0) {
      figures.failure = where + "the next run left the commit record or a temporary file";
      return;
    }
  }
}

// Compiles a first part of the logs, lets them grow by tens of megabytes in all, and kills runs
// over that new text at random moments. `nodes` logs: the options' own and the further ones.
void KillRuns(int nodes, int trials) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", FormatOptionsFile(BoardOptions()));
  fs::create_directories("board");
  fs::create_directories("lists");
  WriteFile("board/USERFILE.DAT", BoardUserFile({{"John Smith", 12}, {"Ann Berg", 4}}));
  std::vector<std::string> logs{"board/ACTIVITY.LOG"};
  Board board;
  board.markerNames = {"Zentary.SIZ"};
  if (nodes > 1) {
    std::string list;
    for (int n = 2; n <= nodes; ++n) {
      logs.push_back("board/NODE" + std::to_string(n) + ".LOG");
      list += "board\\NODE" + std::to_string(n) + ".LOG\r\n";
    }
    WriteFile("Zentary.NOD", list);
    board.markerNames.push_back("Zentary.NSZ");
  }

  // Compiled before: a first part of each log. New since: tens of megabytes in all.
  std::vector<std::string> texts;
  for (std::size_t n = 0; n < logs.size(); ++n) {
    texts.push_back(GeneratedLog(static_cast<std::uint32_t>(11 + n), 2000, 300));
    WriteFile(logs[n], texts[n]);
  }
  ASSERT_EQ(RunZentary("."), 0);
  board.dataBefore = ReadFile("Zentary.DAT");
  board.markersBefore = ReadMarkers(".", board);
  // The first log grows most, the others by less and less: log n by a share of 1 / n.
  double shares = 0;
  for (std::size_t n = 1; n <= logs.size(); ++n) shares += 1.0 / static_cast<double>(n);
  std::size_t total = 0;
  for (std::size_t n = 0; n < logs.size(); ++n) {
    const double size = static_cast<double>(kLogSize) / static_cast<double>(n + 1) / shares;
    while (static_cast<double>(texts[n].size()) < size) {
      texts[n] += GeneratedLog(static_cast<std::uint32_t>(12 + n + texts[n].size()), 20000, 700);
    }
    WriteFile(logs[n], texts[n]);
    total += texts[n].size();
  }

  Clock::time_point start = Clock::now();
  ASSERT_EQ(RunZentary("."), 0);
  board.runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  board.dataAfter = ReadFile("Zentary.DAT");
  board.markersAfter = ReadMarkers(".", board);
  ASSERT_NE(board.dataAfter, board.dataBefore);

  // Each worker has a board of its own; the logs are shared through hard links.
  const int workers =
      std::max(1, std::min(4, static_cast<int>(std::thread::hardware_concurrency()) / 2));
  std::vector<Figures> figures(static_cast<std::size_t>(workers));
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    fs::path place = "worker" + std::to_string(w);
    fs::create_directories(place / "board");
    fs::copy_file("Zentary.OPT", place / "Zentary.OPT");
    if (nodes > 1) fs::copy_file("Zentary.NOD", place / "Zentary.NOD");
    fs::copy_file("board/USERFILE.DAT", place / "board/USERFILE.DAT");
    for (const std::string& log : logs) {
      std::error_code linkFailed;
      fs::create_hard_link(log, place / log, linkFailed);
      if (linkFailed) fs::copy_file(log, place / log);
    }
    fs::create_directories(place / "lists");
  }
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back(RunTrials, fs::absolute("worker" + std::to_string(w)), std::cref(board), w,
                         workers, trials, std::ref(figures[static_cast<std::size_t>(w)]));
  }
  for (std::thread& thread : threads) thread.join();

  Figures sum;
  for (const Figures& f : figures) {
    EXPECT_EQ(f.failure, "");
    sum.before += f.before;
    sum.after += f.after;
    sum.between += f.between;
    sum.leftTemporaries += f.leftTemporaries;
  }
  std::cout << "[ crash    ] " << logs.size() << (logs.size() == 1 ? " log" : " logs") << " of "
            << total / (1024 * 1024) << " MiB, run of " << board.runSeconds << " s, " << workers
            << " workers; " << trials << " trials: killed before the data file was replaced "
            << sum.before << ", after every file " << sum.after
            << ", between two renames (finished by the next run) " << sum.between
            << "; temporary files left by " << sum.leftTemporaries << " kills\n";
  if (::testing::Test::HasFailure()) return;
  EXPECT_EQ(sum.before + sum.after + sum.between, trials);
}

int Trials() {
  if (const char* text = std::getenv("ZENTARY_CRASH_TRIALS")) return std::atoi(text);
  return kDefaultTrials;
}

TEST(CrashTest, KillingARunAtAnyMomentLosesNoCallAndCountsNoneTwice) { KillRuns(1, Trials()); }

// Half the trials: the kills that matter here fall between the renames, near the run's end.
TEST(CrashTest, KillingARunOverThreeNodesLogsLosesNoCallAndCountsNoneTwice) {
  KillRuns(3, std::max(1, Trials() / 2));
}

}  // namespace
}  // namespace zentary::testing
