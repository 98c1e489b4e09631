// The resume marker Zentary.SIZ, read and then used to resume a small activity log.

#include <filesystem>
#include <fstream>

#include "compiler/activity_log.h"
#include "fuzz_scratch.h"
#include "platform/run_error.h"
#include "shared/options.h"
#include "support/pending_markers.h"

using namespace zentary;

namespace {
// 155 bytes with two callers; the checks on the new marker and on the user count rest on these
// numbers.
const char kLog[] =
    "--------\r\n"
    "21:14 JOHN SMITH [14400 BAUD]\r\n"
    "21:14 User number:     17.\r\n"
    "21:20 Logged off normally\r\n"
    "--------\r\n"
    "21:24 ANN BERG [ON LOCALLY]\r\n"
    "21:30 Carrier lost\r\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput(kMarkerFileName, data, size);
  {
    // The inner block closes the stream, so the whole log is written out before the compile opens
    // it.
    std::ofstream log("ACTIVITY.LOG", std::ios::binary);
    log << kLog;
  }
  fuzz::FuzzServices fuzz;
  CompilerState state(fuzz.services);
  state.options = DefaultOptions();
  state.NewUserTemplate.Include = true;
  try {
    // The returned offset is dropped; what counts here is that reading either succeeds or throws
    // the one accepted error.
    ReadResumeOffset(fuzz.services);
    CompileActivityLog(state);
    testing::CommitPendingMarkers(state);
  } catch (const RunError& error) {
    fuzz::Require(error.code() == kInvalidNumericFormat, "a marker refused for another reason");
    return 0;
  }
  std::ifstream marker(kMarkerFileName, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(marker)), std::istreambuf_iterator<char>());
  // Wherever the input's marker let the run start, the new one must stand at the end of the log.
  // `sizeof` counts the closing zero byte, so 156 - 1 gives "155" and a line end.
  fuzz::Require(text == std::to_string(sizeof kLog - 1) + "\r\n", "new marker not the log size");
  // An upper limit only, since a run that resumes further on may see fewer calls.
  fuzz::Require(state.users.UserCount() <= 2, "more callers than the log holds");
  return 0;
}
