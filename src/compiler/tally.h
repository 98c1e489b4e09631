#pragma once
// Counts one call of the activity log into the UserTable.

#include "compiler/call_record.h"
#include "compiler/compiler_state.h"

namespace zentary {

// Finds or adds the caller named by the record's log-on line, counts the call and the
// activities of its lines, and keeps the table ordered by calls. A record whose first line is
// not a log-on line is skipped.
void TallyCall(CompilerState& state, const CallRecord& record);

// The caller's name of a log-on line: the text from position 7 up to the first "[", cut to
// 20 characters, trimmed and blank-filled to exactly 20.
std::string CallerName(const std::string& logOnLine);
// The user number of a record's second line: the text from position 24 up to the first ".",
// read as a number (0 when it is none), low 16 bits.
std::uint16_t CallerNumber(const std::string& secondLine);

}  // namespace zentary
