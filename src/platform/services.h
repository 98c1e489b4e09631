#pragma once
// The services of the machine a program uses, gathered so that a test can replace each one.

#include "platform/alarm.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_lock.h"
#include "platform/file_system.h"

namespace zentary {

struct Services {
  FileSystem& files;
  Console& console;
  Clock& clock;
  Alarm& alarm;
  FileLocks& locks = HostFileLocks();
};

// The services of the real machine: host files, standard output, local time, terminal bell,
// host file locks.
inline Services HostServices() {
  return Services{HostFileSystem(), StandardConsole(), SystemClock(), TerminalBell(),
                  HostFileLocks()};
}

}  // namespace zentary
