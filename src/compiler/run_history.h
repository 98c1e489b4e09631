#pragma once
// This run's part of the history: what it added to each caller and the calls it counted,
// written beside the data file and put in place with it.

#include <vector>

#include "compiler/compiler_state.h"
#include "shared/history.h"

namespace zentary {

// What the run added to each user, from the table as loaded and as compiled: the users whose
// counts grew, in the compiled table's order, with its name and user number. Users of one name
// are taken together, as the tally counts the calls of a name where it finds the name first.
std::vector<CallerAdditions> RunAdditions(const UserTable& loaded, const UserTable& compiled);

// The history as Zentary.HIS holds it, read once per run.
History& RunHistory(CompilerState& state);

// Adds the run (at the clock's time now) to the history and writes the new history, flushed
// but not yet in place, as state.pendingHistory, which the run's commit (run_commit.h) puts in
// place with the data file.
void PrepareHistory(CompilerState& state, const UserTable& loaded);

}  // namespace zentary
