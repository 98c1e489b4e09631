#pragma once
// Writes every enabled list file, plain and in colour, after a run that compiled calls, and
// tells when they are due without one.

#include <string>
#include <vector>

#include "compiler/compiler_state.h"

namespace zentary {

void WriteReportFiles(CompilerState& state);

// The names of the list files, plain and in colour: of the enabled lists, with the colour
// files only where they are on, or (`enabledOnly` false) of every list with both extensions.
std::vector<std::string> ListFiles(const OptionsRecord& options, bool enabledOnly);

// True when the lists are due although no call was compiled: a run that compiled calls did not
// write them all (Zentary.LST stands), or an enabled list file (plain or in colour) is missing
// or not newer than Zentary.OPT. So a list write that failed, a first installation, or a save
// in zentinst (which is all that writes the options) shows in the bulletins at the next run.
bool ReportFilesAreDue(CompilerState& state);

}  // namespace zentary
