#pragma once
// Who made a call, as the first two lines of its record tell: read apart from the tally, so
// that the threads reading the log can do it.

#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/call_record.h"

namespace zentary {

// Whether `keyword` (four characters or more) stands anywhere in `line`.
bool LineContains(std::string_view line, std::string_view keyword);

// The caller's name of a log-on line: the text from position 7 up to the first "[", cut to
// 20 characters, trimmed and blank-filled to exactly 20.
std::string CallerName(const std::string& logOnLine);
// The user number of a record's second line: the text from position 24 up to the first ".",
// read as a number (0 when it is none), low 16 bits.
std::uint16_t CallerNumber(std::string_view secondLine);

// The caller of a record of at least one line, from its first two lines, upper-cased (an
// empty `secondLine` for a record of one line); a record whose first line is no log-on line
// has none.
CallerOfCall CallerOf(std::string_view logOnLine, std::string_view secondLine);

}  // namespace zentary
