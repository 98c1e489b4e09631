#pragma once
// A board with several nodes: the logs of the list of further logs, compiled after the
// options' own log with every rule of that one, each from its own offset in Zentary.NSZ.

#include <string>
#include <vector>

#include "compiler/compiler_state.h"

namespace zentary {

// The console line that tells which log is read next.
void ShowLogBeingRead(Console& console, const std::string& fullName);

// Compiles the logs `listed` in their order, each from the offset stored under its name; a
// log listed a second time (or the options' own log listed again), also under another name of
// the same file, is said on the console and not read again. The new offsets are written and
// flushed as state.pendingFurtherMarker, which the run's commit (run_commit.h) puts in place
// with the data file, after the main marker.
void CompileFurtherLogs(CompilerState& state, const std::vector<std::string>& listed);

}  // namespace zentary
