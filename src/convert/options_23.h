#pragma once
// The options file of releases 2.0x to 2.2x (21 lines, or the 17 lines zentcvt20 writes)
// rewritten in the version-230 layout that the current programs read.

#include <string>
#include <string_view>

#include "platform/services.h"
#include "shared/options.h"

namespace zentary {

inline constexpr std::uint16_t kConvertedVersion = 230;

// True when the first line of an options file marks it as converted already: apart from
// leading blanks a number and nothing else (optional sign, decimal digits) whose value taken
// as 16-bit unsigned is 230 or more.
bool IsConvertedFirstLine(std::string_view line);

// The base name of an old list file name: its first 8 characters, without a full stop and
// whatever follows it.
std::string BaseFileName(std::string_view oldName);

// What reading the old file came to.
enum class Convert23Result { kMissing, kNotNecessary, kConverted };

// Reads Zentary.OPT in the old layout into `options` (version 230, "ASC" for the plain list
// files), writing the console lines of the conversion: the not-found line, "No conversion
// necessary", or the eleven old list file names and "Conversion done.". A number field
// without a number is the run-time error 106.
Convert23Result ReadOldOptions(Services& services, OptionsRecord& options);

// Replaces Zentary.OPT with the 23 lines of the version-230 layout.
void WriteOptions23(Services& services, const OptionsRecord& options);

}  // namespace zentary
