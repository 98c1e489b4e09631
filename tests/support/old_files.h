#pragma once
// Files of older releases for the converter tests and the converters' fault sweeps.

#include <cstdint>
#include <string>

namespace zentary::testing {

// A release-1.5x options file (22 lines) holding the release defaults, the board name
// "THE BOARD", the directories C:\WC and C:\WC\BULL and the excluded user numbers 17 and 4.
extern const char kOptions15File[];

// `file` with its line `number` (counted from 1) replaced by `text`.
std::string WithLine(const std::string& file, int number, const std::string& text);

// A 61-byte data record of release 1.x: the name's length and the name, `userNumber`,
// `calls`, an include byte of 7 and reserved bytes that are not zero.
std::string Release1Record(const std::string& name, std::uint16_t userNumber, std::uint16_t calls);

}  // namespace zentary::testing
