#pragma once
// What every fuzz target shares: a private scratch directory that is the current directory of
// the fuzzing process, emptied before each input, and services that keep the console in memory.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services.h"
#include "support/counting_alarm.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"

namespace zentary::fuzz {

// Makes the scratch directory the current directory (on the first call) and empties it.
void FreshScratchDirectory();

// Writes the bytes as the file `name` of the current directory.
void WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size);

struct FuzzServices {
  MemoryConsole console;
  FixedClock clock{DateTime{1991, 6, 5, 9, 7, 3}};
  CountingAlarm alarm;
  Services services{HostFileSystem(), console, clock, alarm};
};

// Stops the fuzzer with a finding when `condition` does not hold.
void Require(bool condition, const char* what);

}  // namespace zentary::fuzz
