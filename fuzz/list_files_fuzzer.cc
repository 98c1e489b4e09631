// The list files written from a fuzzed activity log and a fuzzed board user file: no control
// character of a caller's name may reach a list file. The first two bytes of the input give
// the length of the board user file that follows them; the rest is the activity log.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "compiler/activity_log.h"
#include "compiler/compiler_state.h"
#include "compiler/report_files.h"
#include "fuzz_scratch.h"
#include "platform/run_error.h"
#include "shared/options.h"
#include "support/pending_markers.h"

using namespace zentary;

namespace {

// Every byte is printable code page 437 or part of a CR LF line end; with `colour`, the
// writer's own sequences (ESC "[", digits and ";", then "m" or "J") are allowed too.
bool OnlyListBytes(const std::string& bytes, bool colour) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c >= 32 && c != 127) continue;
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (colour && c == 27 && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) ++j;
      if (j < bytes.size() && (bytes[j] == 'm' || bytes[j] == 'J')) {
        i = j;
        continue;
      }
    }
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::size_t userFileSize = (data[0] | (data[1] << 8)) % (size - 1);
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput("USERFILE.DAT", data + 2, userFileSize);
  fuzz::WriteInput("ACTIVITY.LOG", data + 2 + userFileSize, size - 2 - userFileSize);
  fuzz::FuzzServices fuzz;
  CompilerState state(fuzz.services);
  state.options = DefaultOptions();
  state.options.Lists[kNewestUsers].Number = 40;
  for (int k = 0; k < kCategoryCount; ++k) state.PointWeights[k] = state.options.Lists[k].Points;
  state.NewUserTemplate.Include = true;
  CompileActivityLog(state);
  testing::CommitPendingMarkers(state);
  if (!state.ChangedFlag) return 0;
  try {
    WriteReportFiles(state);
  } catch (const RunError& error) {
    // Only a board user file of a partial record may end the run.
    fuzz::Require(error.code() == kDiskReadError && userFileSize % 258 != 0,
                  "list files ended by a run-time error");
    return 0;
  }
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    const bool plain = name.ends_with(".ASC");
    if (!plain && !name.ends_with(".SCR")) continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzz::Require(OnlyListBytes(bytes, !plain), "a control character in a list file");
  }
  fuzz::Require(files == 28, "list files missing");
  return 0;
}
