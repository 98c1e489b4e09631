#pragma once
// The end of a run, in the one order that makes a stop anywhere safe (a failure, a kill, a
// power cut): the record that the lists are due when calls were compiled; the new data file,
// the resume markers and the history in one commit (shared/board_commit.h); the lists and the
// period bulletins; the directories flushed; the record that the lists are due removed.

#include <vector>

#include "compiler/compiler_state.h"
#include "lists/period_requests.h"
#include "shared/board_lock.h"

namespace zentary {

// Saves the table, the pending markers of `state` and, when calls were compiled, the history
// with this run added (`loaded` is the table as the run read it) at one commit point, then
// writes the lists when calls were compiled, --lists asks, or they are due, and the period
// `bulletins` when they are due. Failures are the run-time error report; the files are then as
// the header of shared/board_commit.h says. A run that finds it no longer holds `lock`
// (BoardLock::ConfirmStillHeld) ends before it writes anything.
void CommitRun(CompilerState& state, const UserTable& loaded,
               const std::vector<PeriodBulletin>& bulletins, const BoardLock& lock);

}  // namespace zentary
