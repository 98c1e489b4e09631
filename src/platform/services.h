#pragma once
// The services of the machine a program uses, gathered so that a test can replace each one.

#include "platform/alarm.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/directory_flushes.h"
#include "platform/environment.h"
#include "platform/file_lock.h"
#include "platform/file_system.h"
#include "platform/holder_file.h"
#include "platform/threads.h"

namespace zentary {

struct Services {
  FileSystem& files;
  Console& console;
  Clock& clock;
  Alarm& alarm;
  // The one service no test needs to replace: the work shared out runs the same anywhere.
  Threads& threads = HostThreads();
  // The board lock between processes; a test may script what another process would do.
  FileLocks& locks = HostFileLocks();
  // The variables the program was started with (ZENTARY_LOCK_WAIT).
  Environment& environment = HostEnvironment();
  // The file that names the board lock's holder, beside the OS lock.
  HolderFiles& holderFiles = HostHolderFiles();
  // The program's name, as the holder file names it ("zentary").
  const char* program = "";
  // The directories this program renamed files into and has not flushed yet.
  DirectoryFlushes directoryFlushes{files, console};
};

// The services of the real machine: host files, standard output, local time, terminal bell,
// threads, file locks, environment.
inline Services HostServices() {
  return Services{HostFileSystem(), StandardConsole(), SystemClock(),    TerminalBell(),
                  HostThreads(),    HostFileLocks(),   HostEnvironment()};
}

}  // namespace zentary
