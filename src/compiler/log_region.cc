#include "compiler/log_region.h"

#include <algorithm>

#include "platform/line_ends.h"
#include "platform/text_reader.h"

namespace zentary {

void ScanRegion(InputFile& log, std::uint64_t start, std::size_t size, bool atRecordStart,
                RegionText& room, RegionScan& scan) {
  scan.scanner = LogScanner(atRecordStart);
  scan.calls.clear();
  scan.ended = false;
  scan.last = false;
  scan.failure = nullptr;

  // The byte before the region tells whether a line begins at its first; after it, the
  // lookahead holds the beginning of its last line.
  const std::size_t lead = atRecordStart ? 0 : 1;
  const std::size_t wanted = lead + size + kRegionLookahead;
  room.bytes.resize(wanted + kLogTextPadding);
  char* bytes = room.bytes.data();
  std::size_t got = 0;
  while (got < wanted) {
    std::size_t n = log.ReadAt(bytes + got, wanted - got, start - lead + got);
    if (n == 0) break;
    got += n;
  }
  scan.last = got <= lead + size;
  const std::size_t regionEnd = std::min(lead + size, got);
  if (regionEnd <= lead) return;  // nothing of the region is there

  // Where its first line begins.
  std::size_t begin = lead;
  if (!atRecordStart) {
    const char before = bytes[0];
    if (before == kCtrlZ) {
      scan.ended = true;  // the text ended before the region
      return;
    }
    if (before == kCr) {
      begin = bytes[lead] == kLf ? lead + 1 : lead;  // a CR and its LF end one line
    } else if (before != kLf) {
      // The line of the region before goes on up to its end.
      const char* stop = FindLineStop(bytes + lead, bytes + regionEnd);
      if (stop == bytes + regionEnd) return;  // no line begins in the region
      if (*stop == kCtrlZ) {
        scan.ended = true;
        return;
      }
      const std::size_t end = static_cast<std::size_t>(stop - bytes);
      begin = end + 1 + (bytes[end] == kCr && end + 1 < got && bytes[end + 1] == kLf ? 1 : 0);
    }
  }
  if (begin >= regionEnd) return;

  // Marked up to the end of what was read: lines that begin in the lookahead are not taken,
  // and the last one taken keeps 80 characters or ends where the text or the file ends.
  const std::size_t length = got - begin;
  MarkLogText(bytes + begin, length, room.marks);
  std::size_t next = scan.scanner.ScanStretch(bytes + begin, room.marks, scan.calls, regionEnd - begin);
  scan.ended = room.marks.textEnd < length && room.marks.textEnd <= next;
}

}  // namespace zentary
