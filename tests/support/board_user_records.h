#pragma once
// Board user files for tests: 258-byte records with a name and a call count.

#include <cstdint>
#include <string>

#include "shared/board_user_file.h"

namespace zentary::testing {

// One 258-byte board user record; the other bytes hold `filler`.
inline std::string BoardRecord(const std::string& name, std::uint16_t calls, char filler = '\0') {
  std::string record(kBoardUserRecordSize, filler);
  record[kBoardUserNameOffset] = static_cast<char>(name.size());
  record.replace(kBoardUserNameOffset + 1, name.size(), name);
  record[kBoardUserCallsOffset] = static_cast<char>(calls & 0xFF);
  record[kBoardUserCallsOffset + 1] = static_cast<char>(calls >> 8);
  return record;
}

// A board user file of record 0 and users "USER 1" to "USER <users>", user k with k calls.
inline std::string BoardUserFile(int users) {
  std::string file = BoardRecord("NOT A USER", 9999);
  for (int k = 1; k <= users; ++k) {
    file += BoardRecord("USER " + std::to_string(k), static_cast<std::uint16_t>(k));
  }
  return file;
}

}  // namespace zentary::testing
