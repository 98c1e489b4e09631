// The options file Zentary.OPT as LoadOptions reads it. What was loaded, saved again (as the
// configuration program does), must load back to the same settings.

#include "fuzz_scratch.h"
#include "platform/run_error.h"
#include "shared/options.h"

using namespace zentary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput(kOptionsFileName, data, size);
  fuzz::FuzzServices fuzz;
  OptionsRecord options;
  try {
    LoadOptions(fuzz.services, options);
  } catch (const RunError&) {
    return 0;
  }
  fuzz::Require(options.BoardName.size() <= kBoardNameLength, "board name beyond its field");
  for (const std::string* path :
       {&options.ActivityLogPath, &options.OutputPath, &options.UserFilePath}) {
    // A full field keeps its appended separator in memory, one character beyond the field.
    fuzz::Require(
        path->size() <= kPathLength || (path->size() == kPathLength + 1 && path->back() == '\\'),
        "directory beyond its field and its separator");
  }
  fuzz::Require(options.Lists[kNewestUsers].Number <= kMaxNewestUsers, "newest users above 40");
  fuzz::Require(!options.UserFileName.empty(), "no user file name");
  fuzz::Require(options.ActivityLogName.size() <= kFileNameLength, "log name beyond its field");
  if (options.Version < kOldestReadableVersion) return 0;
  SaveOptions(fuzz.services, options);
  OptionsRecord reloaded;
  try {
    LoadOptions(fuzz.services, reloaded);
  } catch (const RunError&) {
    fuzz::Require(false, "saved options cannot be read back");
  }
  fuzz::Require(FormatOptionsFile(reloaded) == FormatOptionsFile(options),
                "saved options read back differently");
  return 0;
}
