#pragma once
// Reads the new text of the activity log, in parts on several threads where the machine and
// the file system allow it, and hands its call records to the tally in the log's order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "compiler/log_scanner.h"
#include "platform/input_file.h"
#include "platform/threads.h"

namespace zentary {

struct LogScanOptions {
  std::size_t partSize = 256 * 1024;  // read at once, by one thread
  // Where the readers run; none: everything on the calling thread, part after part (for a
  // small new text, where starting threads costs more than it saves).
  Threads* threads = nullptr;
  // Threads that read and scan (0: one less than the processors, at most 6); the calling
  // thread merges and takes.
  unsigned readers = 0;
};

// Takes records of the log, in its order.
using TakeCalls = std::function<void(std::span<const CallSummary>)>;

// Reads `log` from `offset` up to its end or its first Ctrl-Z and hands every record that a
// separator ends to `take`, on the calling thread; returns the record still open at the end.
// `take` sees the same records in the same order however the work is shared out. A failure
// to read (a RunError) is thrown once the records before the part that failed were taken;
// a part past the end of the text does not count.
CallSummary ScanActivityLog(InputFile& log, std::uint64_t offset, const TakeCalls& take,
                            const LogScanOptions& options = {});

}  // namespace zentary
