#pragma once
// One part of the activity log read and scanned on its own, so that several parts can be
// read at once: the lines that begin in it, which a merge joins to those of the part before.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "compiler/activity_keywords.h"
#include "compiler/log_scanner.h"
#include "platform/input_file.h"

namespace zentary {

// How far past its end a region is read: enough for the 80 characters of a line that begins
// at its last byte, and the line end after them.
inline constexpr std::size_t kRegionLookahead = 96;

// The room a region is read and marked in, kept from one region to the next.
struct RegionText {
  std::vector<char> bytes;
  LogMarks marks;
};

// What a region holds.
struct RegionScan {
  // Its lines: the head that goes on with the record open where the region begins, and the
  // record open at its end.
  LogScanner scanner;
  std::vector<CallSummary> calls;  // the records that begin and end in the region
  bool ended = false;              // the text ends in the region, at a Ctrl-Z
  bool last = false;               // the file ends in the region, or before it
  std::exception_ptr failure;      // the region could not be read
};

// Reads and scans the lines of the log that begin in [start, start + size), where the new
// text of the log begins at a record's start when `atRecordStart` (the first region). Reading
// fails with a RunError. Several threads may scan regions of one file at once where the
// file ReadsConcurrently.
void ScanRegion(InputFile& log, std::uint64_t start, std::size_t size, bool atRecordStart,
                RegionText& room, RegionScan& scan);

}  // namespace zentary
