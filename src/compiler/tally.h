#pragma once
// Counts the calls of the activity log into the UserTable.

#include <array>
#include <cstdint>
#include <vector>

#include "compiler/call_record.h"
#include "compiler/caller_index.h"
#include "compiler/compiler_state.h"
#include "compiler/log_reading.h"
#include "platform/input_file.h"
#include "shared/error_log.h"

namespace zentary {

// The tally of one compile of a log, into a table ordered by calls (as loaded). Each call is
// found or added and counted where its caller stands; Finish then orders the table once as
// the caller of every call moving up past the users with fewer calls would have: by calls,
// highest first, the users whose calls did not change in their order before, above those that
// reached the same count, in the order in which they reached it. Console lines and error
// reports follow the calls in the log's order.
class CallTally final : public PartHandler {
 public:
  explicit CallTally(CompilerState& state);

  // Finds or adds the caller of the call, counts the call and the activities of its lines. A
  // record of more than 100 lines is warned of first; a record without lines or whose first
  // line is not a log-on line is skipped.
  void TallyCall(const CallSummary& call);
  // Orders the table; once, after the last call.
  void Finish();

  // Finds the known callers of a part's calls and writes their console lines, on the thread
  // that read it, and drops the records that are no call.
  void Prepare(LogPart& part) const override;
  // Tallies a part's calls, in order.
  void Take(const LogPart& part) override;

 private:
  void Count(int slot, const CallSummary& call);

  CompilerState& state_;
  CallerIndex index_;
  ErrorLogMemory errorLog_;
  // For each slot, the number of the call with which its calls last grew; 0 when they did not.
  std::vector<std::uint64_t> reached_;
  // For each slot, what its calls added in this compile, without the counters' limits.
  std::vector<std::array<std::uint64_t, kCategoryCount>> gained_;
  std::uint64_t callsCounted_ = 0;
};

// Tallies the log's text from `offset` to its end: every call, the one left open at the end
// included, and the table put in order. Returns the place of the Ctrl-Z that ended the text,
// or kNoCtrlZ.
std::uint64_t TallyLogText(CompilerState& state, InputFile& log, std::uint64_t offset,
                           const LogReadingOptions& options);

}  // namespace zentary
