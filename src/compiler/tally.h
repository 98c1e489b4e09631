#pragma once
// Counts one call of the activity log into the UserTable.

#include <string>
#include <string_view>

#include "compiler/call_record.h"
#include "compiler/caller_line.h"
#include "compiler/caller_index.h"
#include "compiler/compiler_state.h"
#include "shared/error_log.h"

namespace zentary {

// Finds or adds the caller named by the record's log-on line, counts the call and the
// activities of its lines, and keeps the table ordered by calls. A record whose first line is
// not a log-on line is skipped.
void TallyCall(CompilerState& state, const CallRecord& record);

// What the compile of a log keeps from one call to the next so that each call costs the same
// whatever the table holds: the caller index, the error log's memory of its last report, and
// room for the caller's name. Made for one compile, during which nothing but TallyCall
// with this cache changes the table or reports an error.
struct TallyCache {
  explicit TallyCache(const UserTable& users) : index(users) {}
  CallerIndex index;
  ErrorLogMemory errorLog;
  std::string name;
};

// TallyCall for the compile of a log: the same effects, with the lookups of the cache.
void TallyCall(CompilerState& state, const CallRecord& record, TallyCache& cache);
// The same for a record given by its summary.
void TallyCall(CompilerState& state, const CallSummary& call, TallyCache& cache);
// The same for a record whose caller was read already: `caller` is CallerOf(call).
void TallyCall(CompilerState& state, const CallSummary& call, const CallerOfCall& caller,
               TallyCache& cache);

// The summary of a record whose lines are all at hand.
CallSummary SummaryOf(const CallRecord& record);

}  // namespace zentary
