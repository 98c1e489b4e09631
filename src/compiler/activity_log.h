#pragma once
// Reads the part of the board's activity log that earlier runs have not read, from the offset
// kept in the resume marker Zentary.SIZ, and tallies every call in it.

#include <cstdint>
#include <string>

#include "compiler/compiler_state.h"

namespace zentary {

inline constexpr const char* kMarkerFileName = "Zentary.SIZ";

// Tallies every call record of the new log text. The new resume offset is written and flushed
// as state.pendingMarker; CommitMarker puts it in place once the data file has been saved.
void CompileActivityLog(CompilerState& state);

// Renames the pending resume marker into place (nothing when there is none).
void CommitMarker(CompilerState& state);

// The resume offset stored by the last run (0 without a marker).
std::int64_t ReadResumeOffset(Services& services);

}  // namespace zentary
