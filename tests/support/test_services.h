#pragma once
// The services a test hands to the code: a captured console, a fixed clock, a counted alarm,
// and the host's files, threads, file locks and environment, unless the test puts its own in
// their place. No test builds a Services of its own.

#include "platform/environment.h"
#include "platform/file_lock.h"
#include "platform/file_system.h"
#include "platform/services.h"
#include "support/counting_alarm.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"

namespace zentary::testing {

// The services a test replaces; what it leaves null stays the host's (or, for the console and
// the alarm, the captured ones).
struct ReplacedServices {
  FileSystem* files = nullptr;
  Console* console = nullptr;
  Alarm* alarm = nullptr;
  FileLocks* locks = nullptr;
  Environment* environment = nullptr;
};

struct TestServices {
  explicit TestServices(ReplacedServices replaced = {})
      : services{replaced.files != nullptr ? *replaced.files : HostFileSystem(),
                 replaced.console != nullptr ? *replaced.console : console,
                 clock,
                 replaced.alarm != nullptr ? *replaced.alarm : alarm,
                 HostThreads(),
                 replaced.locks != nullptr ? *replaced.locks : HostFileLocks(),
                 replaced.environment != nullptr ? *replaced.environment : HostEnvironment()} {}
  // The services of a test on the file system `files`.
  explicit TestServices(FileSystem& files) : TestServices(ReplacedServices{.files = &files}) {}
  TestServices(const TestServices&) = delete;
  TestServices& operator=(const TestServices&) = delete;

  MemoryConsole console;
  FixedClock clock{DateTime{1991, 6, 5, 9, 7, 3}};
  CountingAlarm alarm;
  Services services;
};

}  // namespace zentary::testing
