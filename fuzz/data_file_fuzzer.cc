// The data file Zentary.DAT as LoadUserTable reads it, sorted and saved again.

#include "fuzz_scratch.h"
#include "platform/run_error.h"
#include "shared/user_sorts.h"
#include "shared/user_table.h"

#include <filesystem>

using namespace zentary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput(kDataFileName, data, size);
  fuzz::FuzzServices fuzz;
  UserTable table;
  try {
    LoadUserTable(fuzz.services, table);
  } catch (const RunError& error) {
    fuzz::Require(error.code() == kDiskReadError && size % kDiskUserRecordSize != 0,
                  "a data file of whole records refused");
    return 0;
  }
  fuzz::Require(size % kDiskUserRecordSize == 0, "a partial record loaded");
  fuzz::Require(static_cast<std::size_t>(table.UserCount()) == size / kDiskUserRecordSize,
                "records lost");
  SortByCallsIfNeeded(fuzz.console, table);
  for (int slot = 2; slot <= table.UserCount(); ++slot) {
    fuzz::Require(table[slot - 1].Calls >= table[slot].Calls, "not sorted by calls");
  }
  fuzz::Require(table[0].Name.empty() && table[0].Calls == 0, "slot 0 changed");
  SaveUserTable(fuzz.services, table, true, BoardLock());
  fuzz::Require(std::filesystem::file_size(kDataFileName) == size, "saved file of another size");
  return 0;
}
