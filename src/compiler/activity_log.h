#pragma once
// Reads the part of the board's activity log that earlier runs have not read, from the offset
// kept in the resume marker Zentary.SIZ, and tallies every call in it.

#include <cstdint>
#include <optional>
#include <string>

#include "compiler/compiler_state.h"
#include "platform/input_file.h"
#include "shared/log_list.h"

namespace zentary {

inline constexpr const char* kMarkerFileName = "Zentary.SIZ";

// Tallies every call record of the new log text. The new resume offset is written and flushed
// as state.pendingMarker; the run's commit (run_commit.h) puts it in place with the data file.
void CompileActivityLog(CompilerState& state);

// Tallies every call record of the log `logName` from `offset` (from its beginning when it is
// smaller than that) and returns the offset the next run resumes from: the log's size. A
// missing log (or anything but an ordinary file where it stands) is reported to the error log
// and gives nothing.
std::optional<std::uint64_t> CompileLog(CompilerState& state, const std::string& logName,
                                        std::int64_t offset);

// Reports to the error log that the log `logName` is missing (or is no ordinary file).
void ReportMissingLog(Services& services, const std::string& logName);

// CompileLog of a log already opened: the size it has now is the new offset, and a Ctrl-Z
// that ends its text before the last byte that is no Ctrl-Z is reported to the error log once
// the last record is tallied. The log is closed, and kept in state.logsRead.
std::uint64_t CompileOpenedLog(CompilerState& state, InputFile& log, std::int64_t offset);

// When `log` is a file that this run has read already under another name: the offset that
// reading reached.
std::optional<std::uint64_t> LogReadBefore(const CompilerState& state, InputFile& log);

// The resume offset stored by the last run (0 without a marker).
std::int64_t ReadResumeOffset(Services& services);

}  // namespace zentary
