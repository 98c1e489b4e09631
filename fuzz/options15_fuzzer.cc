// The options file of release 1.5x as zentcvt20 reads it.

#include "convert/options_20.h"
#include "fuzz_scratch.h"
#include "platform/run_error.h"

using namespace zentary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput("Zentary.OPT", data, size);
  fuzz::FuzzServices fuzz;
  try {
    ConvertOptionsTo20(fuzz.services);
  } catch (const RunError&) {
  }
  return 0;
}
