#pragma once
// The end of a run, in the one order that makes a stop anywhere safe (a failure, a kill, a
// power cut): the record that the lists are due when calls were compiled; the new data file
// and the resume markers in one commit (shared/board_commit.h); the lists; the directories
// flushed; the record that the lists are due removed.

#include "compiler/compiler_state.h"

namespace zentary {

// Saves the table and the pending markers of `state` at one commit point, then writes the
// lists when calls were compiled, --lists asks, or they are due. Failures are the run-time
// error report; the files are then as the header of shared/board_commit.h says.
void CommitRun(CompilerState& state);

}  // namespace zentary
