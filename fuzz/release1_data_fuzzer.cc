// The data file of release 1.x as zentcvt20 reads and converts it.

#include "convert/data_20.h"
#include "convert/options_20.h"
#include "fuzz_scratch.h"
#include "platform/run_error.h"

using namespace zentary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput("Zentary.DAT", data, size);
  fuzz::FuzzServices fuzz;
  Options20 options = DefaultOptions20();
  BoardLock lock;  // a board that no other program uses
  try {
    ConvertDataTo20(fuzz.services, options, lock);
  } catch (const RunError&) {
  }
  return 0;
}
