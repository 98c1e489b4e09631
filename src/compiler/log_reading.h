#pragma once
// Reads the new text of the activity log part after part: on several threads where the
// machine and the file system allow it, or all on the calling thread; either way the parts
// reach the calling thread in the log's order.

#include <cstddef>
#include <cstdint>

#include "compiler/log_part.h"
#include "platform/input_file.h"
#include "platform/threads.h"

namespace zentary {

struct LogReadingOptions {
  // A part is the work a thread takes at a time; it is read a stretch at a time.
  std::size_t partSize = 1024 * 1024;
  std::size_t stretchSize = 256 * 1024;
  // Where the reading threads run; none: every part is read on the calling thread (for a
  // small new text, where starting threads costs more than it saves).
  Threads* threads = nullptr;
  // Reading threads (0: one less than the processors, at most 6).
  unsigned readers = 0;
};

// What is done with the parts.
class PartHandler {
 public:
  virtual ~PartHandler() = default;
  // On the thread that read the part, once its records are found; on several threads at once.
  virtual void Prepare(LogPart& part) const = 0;
  // On the calling thread, part after part in the log's order.
  virtual void Take(const LogPart& part) = 0;
};

// Where the text that was read ends.
struct LogTextEnd {
  CallSummary open;                // the record still open there (of 0 lines when none is)
  std::uint64_t ctrlZ = kNoCtrlZ;  // the place in the file of the Ctrl-Z that ends it, if one does
};

// Reads `log` from `offset` up to its end or its first Ctrl-Z and hands every part to
// `handler`; returns where the text ended. A failure to read (a RunError) is thrown once the
// parts before the one that failed were taken; a part past the end of the text does not count.
LogTextEnd ReadActivityLog(InputFile& log, std::uint64_t offset, PartHandler& handler,
                           const LogReadingOptions& options = {});

}  // namespace zentary
