// The board's user file USERFILE.DAT, read for the newest users and scanned for the purge.

#include "fuzz_scratch.h"
#include "platform/run_error.h"
#include "shared/board_user_file.h"
#include "shared/options.h"
#include "shared/user_table.h"

using namespace zentary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshScratchDirectory();
  fuzz::WriteInput("USERFILE.DAT", data, size);
  fuzz::FuzzServices fuzz;
  OptionsRecord options = DefaultOptions();
  UserTable users;
  // Integer division drops a cut last record; `whole` keeps whether there was one.
  const std::size_t records = size / kBoardUserRecordSize;
  const bool whole = size % kBoardUserRecordSize == 0;
  try {
    for (int wanted : {40, 7, 1}) {
      int read = ReadNewestUsers(fuzz.services, options, users, wanted);
      // The expected count leaves one record out: 5 records give 4 users, so wanted 40 and 7 both
      // read 4, and wanted 1 reads 1. Without the test for 0, the unsigned `records - 1` would
      // wrap to a huge number.
      std::size_t expected = records == 0 ? 0 : std::min<std::size_t>(wanted, records - 1);
      fuzz::Require(static_cast<std::size_t>(read) == expected, "newest users miscounted");
      for (int k = 1; k <= read; ++k) {
        // The users read stand in the slots below 0, from -1 down to -read.
        fuzz::Require(users[-k].Name.size() <= kUserNameLength, "newest name beyond 20");
      }
    }
    std::size_t names = 0;
    ScanBoardUserNames(fuzz.services, options, [&](const std::string& name) {
      ++names;
      fuzz::Require(name.size() <= kUserNameLength, "scanned name beyond 20");
      // `front` and `back` need a name that is not empty, and the casts keep bytes from 128 up
      // from comparing as negative where char is signed.
      fuzz::Require(name.empty() || (static_cast<unsigned char>(name.front()) > 32 &&
                                     static_cast<unsigned char>(name.back()) > 32),
                    "scanned name not trimmed");
    });
    fuzz::Require(names == (records == 0 ? 0 : records - 1), "scan missed records");
  } catch (const RunError& error) {
    fuzz::Require(!whole && error.code() == kDiskReadError, "a whole user file refused");
    return 0;
  }
  // Reached only when neither reader threw, which a cut last record must not allow.
  fuzz::Require(whole, "a partial record read");
  fuzz::Require(users[0].Name.empty(), "slot 0 changed");
  return 0;
}
