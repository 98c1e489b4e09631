// Kills the built zentary with SIGKILL at each of its system calls that change files or could
// leave them half done (open, write, fsync, rename, unlink), one at a time, through strace's
// fault injection, then lets a clean run go through: the data file, the markers and every list
// must end as after one uninterrupted run. Skipped where strace is missing or may not trace.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/temporary_name.h"
#include "support/board_fixture.h"
#include "support/fault_sweep.h"
#include "support/sanitized_build.h"
#include "support/scratch_directory.h"
#include "support/zentary_boards.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// The system calls killed at: every way the run opens, writes, flushes, renames or removes.
// The sanitizers slow every run down many times: there the kills fall only where the files
// change hands (flushes, renames, removals), not at every open and write.
const std::vector<std::string> kKilledCalls = {
#ifndef ZENTARY_SANITIZED
    "open",  "openat",    "write",
#endif
    "fsync", "fdatasync", "rename", "renameat", "renameat2", "unlink", "unlinkat"};

// The traced program's environment: LeakSanitizer cannot work under ptrace, so a sanitized
// build runs without it there.
std::string TracedEnvironment() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (options ? std::string(options) + ":" : "") +
         "detect_leaks=0";
}

// Runs `arguments` (a program found on the PATH first) in `directory` with its output thrown
// away; the exit code, or 128 + the signal that ended it.
int Run(const std::vector<std::string>& arguments, const std::string& directory = ".") {
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || ::chdir(directory.c_str()) != 0) _exit(126);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The files compared: all but the error log and its temporaries (see stop_sweep_test.cc), and
// the history by its size, as it holds the moment of its run.
Tree Compared(Tree tree) {
  std::erase_if(tree, [](const auto& entry) {
    const std::string name = fs::path(entry.first).filename().string();
    return name == "Zentary.ERR" || TargetOfTemporaryName(name) == "Zentary.ERR";
  });
  if (auto history = tree.find("Zentary.HIS"); history != tree.end()) {
    history->second = std::to_string(history->second.size()) + " bytes";
  }
  return tree;
}

// How often a clean run on `before` makes each of kKilledCalls, from strace's trace of it.
std::map<std::string, int> CountCalls(const Tree& before) {
  RestoreTree(before);
  std::string set;
  for (const std::string& call : kKilledCalls) set += (set.empty() ? "" : ",") + call;
  const std::string trace = fs::absolute("../trace.txt").string();
  EXPECT_EQ(Run({"strace", "-f", "-qq", "-E", TracedEnvironment(), "-o", trace, "-e",
                 "trace=" + set, ZENTARY_PROGRAM}),
            0);
  std::map<std::string, int> counts;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string pid, call;
    words >> pid >> call;  // "1234 openat(AT_FDCWD, ..." or "1234 <... openat resumed>..."
    const std::size_t paren = call.find('(');
    if (paren != std::string::npos) ++counts[call.substr(0, paren)];
  }
  fs::remove(trace);
  return counts;
}

void KillAtEveryCall(Tree (*make)(), const char* board) {
  if (Run({"strace", "-f", "-qq", "-o", "/dev/null", "true"}) != 0) {
    GTEST_SKIP() << "strace is missing or may not trace here";
  }
  ScratchDirectory dir;
  fs::create_directories("board");
  fs::current_path("board");  // the trace goes beside it
  const Tree before = make();
  ASSERT_EQ(Run({ZENTARY_PROGRAM}), 0);
  const Tree after = Compared(SnapshotTree());
  ASSERT_NE(Entry(after, "Zentary.DAT"), Entry(before, "Zentary.DAT"));

  const std::map<std::string, int> counts = CountCalls(before);
  ASSERT_GT(counts.count("rename") + counts.count("renameat") + counts.count("renameat2"), 0u);
  std::vector<std::pair<std::string, int>> kills;  // each call and its number
  std::string shown;
  for (const auto& [call, count] : counts) {
    shown += " " + call + " " + std::to_string(count);
    for (int n = 1; n <= count; ++n) kills.emplace_back(call, n);
  }

  // Workers take every kill in turn, each on a board of its own.
  const int workers =
      std::max(1, std::min(4, static_cast<int>(std::thread::hardware_concurrency()) / 2));
  std::vector<std::string> failures(static_cast<std::size_t>(workers));
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    const std::string place = fs::absolute("../worker" + std::to_string(w)).string();
    fs::create_directories(place);
    threads.emplace_back([&, w, place] {
      std::string& failure = failures[static_cast<std::size_t>(w)];
      for (std::size_t i = static_cast<std::size_t>(w); i < kills.size() && failure.empty();
           i += static_cast<std::size_t>(workers)) {
        const auto& [call, n] = kills[i];
        const std::string where = "killed at " + call + " #" + std::to_string(n) + ": ";
        RestoreTree(before, place);
        const int code =
            Run({"strace", "-f", "-qq", "-E", TracedEnvironment(), "-o", "/dev/null", "-e",
                 "trace=" + call, "-e", "inject=" + call + ":signal=KILL:when=" + std::to_string(n),
                 ZENTARY_PROGRAM},
                place);
        // strace ends as the traced program did.
        if (code != 128 + SIGKILL) {
          failure = where + "strace ended with " + std::to_string(code);
        } else if (int next = Run({ZENTARY_PROGRAM}, place); next != 0) {
          failure = where + "the next run ended with " + std::to_string(next);
        } else if (const Tree now = Compared(SnapshotTree(place)); now != after) {
          failure = where + "after the next run, differs:" + DescribeDifferences(now, after);
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  std::cout << "[ strace   ] zentary, " << board << ": " << kills.size() << " kills, at" << shown
            << "\n";
}

TEST(StraceKillTest, AOneLogRunKilledAtAnyCallCountsEveryCallOnce) {
  KillAtEveryCall(ResumedBoard, "one log");
}

TEST(StraceKillTest, AThreeLogRunKilledAtAnyCallCountsEveryCallOnce) {
  KillAtEveryCall(ResumedMultiNodeBoard, "three logs");
}

}  // namespace
}  // namespace zentary::testing
