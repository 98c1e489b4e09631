#pragma once
// What every fault sweep checks after a run that was made to fail.

#include <string>

#include "faults/board_fixture.h"
#include "platform/fault_injecting_file_system.h"

namespace zentary::testing {

// The errno values every sweep injects: a full disk, a refused access, a failing disk.
inline constexpr int kSweptErrors[] = {ENOSPC, EACCES, EIO};

// The exit code (DOS error number) of a run whose operation `failed` failed with `err`.
int ExpectedExitCode(const FaultOperation& failed, int err);

// Empty when every file of `now` is exactly as in `before` or exactly as in `after`, no file
// of `before` is gone and nothing else (no temporary file) is there; otherwise what is wrong.
std::string CheckWholeFiles(const Tree& now, const Tree& before, const Tree& after);

// "write #17 on lists/.ZentyCAL.ASC.0123456789abcdef.tmp (EIO)", for messages.
std::string Describe(const FaultOperation& failed, int err);

}  // namespace zentary::testing
