#pragma once
// A program that takes the board lock on the host's holder files, as the holder file's tests
// run it: on a clock kSpeed times as fast, with its notices and waits kept, and the holder files
// naming this process as another machine would where a test asks.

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
#include "support/holder_files_of.h"
#include "support/memory_console.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_locks.h"

namespace zentary::testing {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kSpeed = 30;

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

inline std::string HolderText(const ProcessIdentity& who, long renewal = 0) {
  HolderRecord record;
  record.holder = who;
  record.program = "zentinst";
  record.token = "0123456789abcdef";
  record.renewal = renewal;
  return HolderFileText(record);
}

}  // namespace zentary::testing
