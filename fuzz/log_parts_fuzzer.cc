// The activity log read in parts on several threads must give the records, in order, and the
// record left open that reading it on one thread gives, wherever the parts are cut. The first
// two bytes choose the readers and the size of the parts.

#include <cstring>
#include <vector>

#include "compiler/log_pipeline.h"
#include "fuzz_scratch.h"
#include "platform/run_error.h"

using namespace zentary;

namespace {

bool SameCall(const CallSummary& a, const CallSummary& b) {
  return a.lines == b.lines && a.activities == b.activities && a.lastLineNormal == b.lastLineNormal &&
         a.caller.logOn == b.caller.logOn && a.caller.number == b.caller.number &&
         std::memcmp(a.caller.name, b.caller.name, sizeof a.caller.name) == 0;
}

std::vector<CallSummary> Scan(std::uint64_t offset, const LogScanOptions& options) {
  InputFile log(HostFileSystem(), "ACTIVITY.LOG");
  std::vector<CallSummary> seen;
  CallSummary open = ScanActivityLog(
      log, offset,
      [&](std::span<const CallSummary> calls) { seen.insert(seen.end(), calls.begin(), calls.end()); },
      options);
  seen.push_back(open);
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  LogScanOptions shared;
  shared.threads = &HostThreads();
  shared.readers = 1 + data[0] % 4;
  shared.partSize = 1 + data[1] % 128;
  const std::uint64_t offset = (data[0] >> 2) % 4;
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput("ACTIVITY.LOG", data + 2, size - 2);
  LogScanOptions alone;
  alone.threads = nullptr;
  try {
    const std::vector<CallSummary> expected = Scan(offset, alone);
    const std::vector<CallSummary> seen = Scan(offset, shared);
    fuzz::Require(seen.size() == expected.size(), "another number of records in parts");
    for (std::size_t i = 0; i < seen.size(); ++i) {
      fuzz::Require(SameCall(seen[i], expected[i]), "another record in parts");
    }
  } catch (const RunError&) {
    fuzz::Require(false, "a readable log ended the scan");
  }
  return 0;
}
