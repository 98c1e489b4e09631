// The list of further logs Zentary.NOD and their marker Zentary.NSZ, as the input gives them
// (the list, a zero byte, the marker), read and used by a run over two small logs. Names that
// would reach outside the scratch directory are left out.

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "compiler/activity_log.h"
#include "compiler/further_logs.h"
#include "compiler/further_marker.h"
#include "fuzz_scratch.h"
#include "platform/run_error.h"
#include "shared/log_list.h"
#include "shared/options.h"
#include "support/pending_markers.h"

using namespace zentary;

namespace {
const char kLog[] =
    "--------\r\n"
    "21:14 JOHN SMITH [14400 BAUD]\r\n"
    "21:14 User number:     17.\r\n"
    "21:20 Logged off normally\r\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t zero = input.find('\0');
  const std::string list = input.substr(0, zero);
  const std::string marker = zero == std::string::npos ? "" : input.substr(zero + 1);
  if (list.find_first_of("/\\") != std::string::npos) return 0;
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput(kLogListFileName, reinterpret_cast<const std::uint8_t*>(list.data()),
                   list.size());
  fuzz::WriteInput(kFurtherMarkerFileName, reinterpret_cast<const std::uint8_t*>(marker.data()),
                   marker.size());
  for (const char* log : {"ACTIVITY.LOG", "NODE2.LOG"}) {
    std::ofstream out(log, std::ios::binary);
    out << kLog;
  }

  fuzz::FuzzServices fuzz;
  CompilerState state(fuzz.services);
  state.options = DefaultOptions();
  state.NewUserTemplate.Include = true;
  std::vector<std::string> listed;
  // A stored offset inside NODE2.LOG (a marker edited by hand) makes the rest of its one call
  // a record of its own, whose first line may read as another caller's log-on line.
  bool resumesInsideACall = false;
  try {
    for (const LogOffset& entry : ReadFurtherOffsets(fuzz.services)) {
      if (LogKey(entry.name) == LogKey("NODE2.LOG") && entry.offset > 0 &&
          entry.offset < static_cast<std::int64_t>(sizeof kLog - 1)) {
        resumesInsideACall = true;
      }
    }
    listed = *ReadLogList(fuzz.services);
    CompileActivityLog(state);
    CompileFurtherLogs(state, listed);
    testing::CommitPendingMarkers(state);
  } catch (const RunError& error) {
    fuzz::Require(error.code() == kInvalidNumericFormat, "a marker refused for another reason");
    return 0;
  }

  // The new marker holds every listed log once, in the list's order, first.
  std::vector<LogOffset> offsets = ReadFurtherOffsets(fuzz.services);
  std::set<std::string> seen{LogKey("ACTIVITY.LOG")};
  std::size_t line = 0;
  for (const std::string& name : listed) {
    if (!seen.insert(LogKey(name)).second) continue;
    fuzz::Require(line < offsets.size() && offsets[line].name == name, "a listed log left out");
    if (LogKey(name) == LogKey("NODE2.LOG")) {
      fuzz::Require(offsets[line].offset == static_cast<std::int64_t>(sizeof kLog - 1),
                    "a read log's offset is not its size");
    }
    ++line;
  }
  for (const LogOffset& entry : offsets) {
    fuzz::Require(!entry.name.empty() && entry.name.find_first_of("\r\n") == std::string::npos,
                  "a marker line that does not read back");
  }
  fuzz::Require(state.users.UserCount() <= (resumesInsideACall ? 2 : 1),
                "more callers than the logs hold");
  return 0;
}
