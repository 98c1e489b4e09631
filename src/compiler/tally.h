#pragma once
// Counts one call of the activity log into the UserTable.

#include <string>
#include <string_view>

#include "compiler/call_record.h"
#include "compiler/caller_index.h"
#include "compiler/compiler_state.h"
#include "shared/error_log.h"

namespace zentary {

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

// Finds or adds the caller of the call, counts the call and the activities of its lines, and
// keeps the table ordered by calls. A record without lines or whose first line is not a
// log-on line is skipped.
void TallyCall(CompilerState& state, const CallSummary& call, TallyCache& cache);

}  // namespace zentary
