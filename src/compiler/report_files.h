#pragma once
// Writes every enabled list file, plain and in colour, after a run that compiled calls, and
// tells when they are due without one.

#include <memory>
#include <string>
#include <vector>

#include "compiler/compiler_state.h"

namespace zentary {

void WriteReportFiles(CompilerState& state);

// Where the run's list files go (made at the first call, once the logs are known): every
// writer of a list or bulletin begins its files through it, so that none replaces a file of
// the board (ListTargets).
ListTargets& RunListTargets(CompilerState& state);

// Begins the list file `dosName` (as ListFileName makes it) through RunListTargets: null,
// reported through the error log, when it would replace a file of the board; the caller then
// writes nothing for it and goes on.
std::unique_ptr<OutputFile> BeginListFile(CompilerState& state, const std::string& dosName);

// The names of the list files, plain and in colour: of the enabled lists, with the colour
// files only where they are on, or (`enabledOnly` false) of every list with both extensions.
std::vector<std::string> ListFiles(const OptionsRecord& options, bool enabledOnly);

// True when the lists are due although no call was compiled: a run that compiled calls did not
// write them all (Zentary.LST stands), or an enabled list file (plain or in colour) is missing
// or not newer than Zentary.OPT. So a list write that failed, a first installation, or a save
// in zentinst (which is all that writes the options) shows in the bulletins at the next run.
bool ReportFilesAreDue(CompilerState& state);

}  // namespace zentary
