#pragma once
// Who made a call, as the first two lines of its record tell: read apart from the tally, so
// that the threads reading the log can do it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/call_record.h"

namespace zentary {

// Of upper-cased lines of at most 80 characters, as the tally takes them:
// The caller's name of a log-on line: the text from position 7 up to the first "[", cut to
// 20 characters, trimmed and blank-filled to exactly 20.
std::string CallerName(std::string_view logOnLine);
// The user number of a record's second line: the text from position 24 up to the first ".",
// read as a number (0 when it is none), low 16 bits.
std::uint16_t CallerNumber(std::string_view secondLine);
// The caller of a record of at least one line, from its first two lines (an empty
// `secondLine` for a record of one line); a record whose first line holds neither "BAUD"
// nor "ON LOCALLY" is no log-on line, and has none.
CallerOfCall CallerOf(std::string_view logOnLine, std::string_view secondLine);

// The same of lines as the log holds them, not yet upper-cased, where they stand in the text
// read: each of them readable for kCallerLineReadable bytes, its 80 characters at most and
// what vector loads read past them (which do not count).
inline constexpr std::size_t kCallerLineReadable = 96;
// CallerOf a record's first line, the number left 0.
CallerOfCall CallerOfFirstLine(const char* line, std::size_t length);
// CallerNumber of a record's second line.
std::uint16_t CallerNumberOfLine(const char* line, std::size_t length);

}  // namespace zentary
