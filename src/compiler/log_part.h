#pragma once
// One part of the activity log's new text, read and cut into call records on its own so that
// several parts can be read at once. A part holds the records that begin in it: the lines
// before its first separator line end a record begun in an earlier part, and its last record
// is read on to its end, into the parts after it where it goes on.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "compiler/call_record.h"
#include "compiler/log_marks.h"
#include "platform/input_file.h"

namespace zentary {

// No Ctrl-Z ends the text: it ends where the file does.
inline constexpr std::uint64_t kNoCtrlZ = UINT64_MAX;

struct LogPart {
  std::uint64_t number = 0;  // 0 for the part at the resume offset
  // The records that begin in the part and that a separator line ends, in the log's order
  // (none of 0 lines).
  std::vector<CallSummary> calls;
  // The text ends in the part's last record, which no separator line ends: `open`.
  bool textEnds = false;
  CallSummary open;
  std::uint64_t ctrlZ = kNoCtrlZ;  // with textEnds: the place of the Ctrl-Z that ends it
  bool fileEnds = false;           // the file ends in the part or before it
  std::exception_ptr failure;      // the part could not be read (a RunError)

  // Left to the tally, which fills them on the thread that read the part: for each call, the
  // caller's slot in the table (0 when the tally must find the caller itself), and the
  // console lines of the calls with a slot.
  std::vector<std::int32_t> callers;
  std::string console;
};

// The bytes of a part as read and marked, kept from one part to the next.
struct PartText {
  std::vector<char> bytes;
  LogMarks marks;
};

// Reads part `part.number` of the text that begins at `offset`: the records that begin in
// [offset + number * partSize, + partSize), read `stretchSize` bytes at a time. A failure to
// read throws the RunError.
void ReadLogPart(InputFile& log, std::uint64_t offset, std::size_t partSize,
                 std::size_t stretchSize, PartText& text, LogPart& part);

}  // namespace zentary
