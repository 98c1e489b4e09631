#pragma once
// Reads the part of the board's activity log that earlier runs have not read, from the offset
// kept in the resume marker Zentary.SIZ, and tallies every call in it.

#include <cstdint>
#include <optional>
#include <string>

#include "compiler/compiler_state.h"

namespace zentary {

inline constexpr const char* kMarkerFileName = "Zentary.SIZ";

// Tallies every call record of the new log text. The new resume offset is written and flushed
// as state.pendingMarker; CommitMarker puts it in place once the data file has been saved.
void CompileActivityLog(CompilerState& state);

// Tallies every call record of the log `logName` from `offset` (from its beginning when it is
// smaller than that) and returns the offset the next run resumes from: the log's size. A
// missing log is reported to the error log and gives nothing.
std::optional<std::uint64_t> CompileLog(CompilerState& state, const std::string& logName,
                                        std::int64_t offset);

// The full name of the options' own activity log.
std::string ActivityLogFullName(const OptionsRecord& options);

// Renames the pending resume markers into place, the main one first (nothing for a marker that
// is not pending).
void CommitMarker(CompilerState& state);

// The resume offset stored by the last run (0 without a marker).
std::int64_t ReadResumeOffset(Services& services);

}  // namespace zentary
