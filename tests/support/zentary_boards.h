#pragma once
// Boards that the sweeps of whole zentary runs start from, and a zentary run in-process.

#include <string>

#include "platform/file_system.h"
#include "support/board_fixture.h"

namespace zentary::testing {

struct RunOutcome {
  int exitCode = -1;
  std::string console;
};

// Runs zentary through `files` with a captured console and a fixed clock.
RunOutcome RunCapturedZentary(FileSystem& files);

// A board that has been compiled before: data file, marker, error log and lists exist, and
// the log has grown by new calls since. Laid out in the current directory.
Tree ResumedBoard();

// A board of three nodes compiled before, whose logs have all grown since: the options' own
// log and two further logs named in Zentary.NOD, one of them new (read from its start).
Tree ResumedMultiNodeBoard();

// A new installation: no options, no data file, no marker and no board user file (which the
// run reports to the error log); the log lies in the current directory.
Tree NewInstallation();

}  // namespace zentary::testing
