#pragma once
// This run's part of the history: what it added to each caller and the calls it counted,
// written beside the data file and put in place with it.

#include <vector>

#include "compiler/compiler_state.h"
#include "shared/history.h"

namespace zentary {

// What the run added to each caller, from the calls it counted (`gains`, by name): the callers
// in the compiled table's order, with its name and user number, each name once. The data
// file's counters stop at 65535; what a call counts goes into the history all the same.
std::vector<CallerAdditions> RunAdditions(const CallerGains& gains, const UserTable& compiled);

// The history as Zentary.HIS holds it, read once per run.
History& RunHistory(CompilerState& state);

// Adds the run (at the clock's time now) to the history and writes the new history, flushed
// but not yet in place, as state.pendingHistory, which the run's commit (run_commit.h) puts in
// place with the data file.
void PrepareHistory(CompilerState& state);

}  // namespace zentary
