// The options file of releases 2.0x to 2.2x as zentcvt23 reads it; what it writes must be
// readable by the current programs.

#include "convert/options_23.h"
#include "fuzz_scratch.h"
#include "platform/run_error.h"
#include "shared/options.h"

using namespace zentary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput("Zentary.OPT", data, size);
  fuzz::FuzzServices fuzz;
  OptionsRecord options;
  try {
    if (ReadOldOptions(fuzz.services, options) != Convert23Result::kConverted) return 0;
  } catch (const RunError&) {
    return 0;
  }
  WriteOptions23(fuzz.services, options);
  OptionsRecord reread;
  LoadOptions(fuzz.services, reread);
  fuzz::Require(reread.Version == kConvertedVersion, "converted file not of version 230");
  return 0;
}
