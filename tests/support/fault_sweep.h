#pragma once
// What every fault sweep checks after a run that was made to fail.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/board_fixture.h"
#include "support/fault_injecting_file_system.h"
#include "support/memory_file_system.h"

namespace zentary::testing {

// The errno values every sweep injects: a full disk, a refused access, a failing disk.
inline constexpr int kSweptErrors[] = {ENOSPC, EACCES, EIO};

// The exit code (DOS error number) of a run whose operation `failed` failed with `err`.
int ExpectedExitCode(const FaultOperation& failed, int err);

// Empty when every file of `now` is exactly as in `before` or exactly as in `after`, no file
// of `before` is gone and nothing else (no temporary file) is there; otherwise what is wrong.
std::string CheckWholeFiles(const Tree& now, const Tree& before, const Tree& after);

// For a zentary run that failed: Zentary.LST, which a clean run never leaves, stands exactly
// when the calls were counted (the data file is new) and a list file is not as a clean run
// leaves it, and it is empty. Checks that, and gives `now` without it for the checks of whole
// files.
Tree CheckListsDueRecord(const Tree& now, const Tree& before, const Tree& after);

// "write #17 on lists/.ZentyCAL.ASC.0123456789abcdef.tmp (EIO)", for messages.
std::string Describe(const FaultOperation& failed, int err);

struct SweepFigures {
  std::uint64_t operations = 0;  // of a clean run
  int faults = 0;                // runs made to fail
  int betweenRenames = 0;        // failures of the second rename of a pair of files, which the
                                 // commit record puts right
};

// The content of the file `name` in `tree`; nothing when it is not there.
std::optional<std::string> Entry(const Tree& tree, const std::string& name);

// Runs `run` on the state `before` once for every operation a clean run makes, with that
// operation failing with each of kSweptErrors, and checks each time (the runs are made in
// memory, measured against one clean run on the disk): the exit code (`run`
// returns it; a RunError that escapes counts as its code), every file as before or as after a
// clean run, no temporary file left once a commit record that the run left is settled (it may
// stay only once the data file is in place), and each pair of `pairs` (first replaced, then
// second) both old or both new, also after a failed rename onto the second. A clean run through the
// injecting file system must leave what a clean run on the host leaves. `check`, when given,
// adds a sweep's own checks after each failed run: it gets the failed operation, the exit code
// expected of the run, the files as the run left them (settled) and as a clean run leaves them,
// and the file system that holds them as the run left them (not settled), for a further run.
using FilePairs = std::vector<std::pair<std::string, std::string>>;
using FaultCheck = std::function<void(const FaultOperation& failed, int expectedCode,
                                      const Tree& now, const Tree& after, MemoryFileSystem& files)>;
// `records`, when given, checks the files a failed run leaves on purpose for the next one and
// gives the files without them (CheckListsDueRecord).
using LeftRecords = std::function<Tree(const Tree& now, const Tree& before, const Tree& after)>;
SweepFigures SweepEveryOperation(const Tree& before, const std::function<int(FileSystem&)>& run,
                                 const FilePairs& pairs = {}, const FaultCheck& check = {},
                                 const LeftRecords& records = {});

}  // namespace zentary::testing
