#pragma once
// The options file of release 1.5x (22 lines) and its rewrite in the release-2.0 layout
// (17 lines), which zentcvt23 reads in turn.

#include <array>
#include <cstdint>
#include <string>

#include "platform/input_file.h"
#include "platform/services.h"
#include "shared/options.h"

namespace zentary {

inline constexpr int kExcludedUserCount = 5;

struct ListSettings20 {
  std::string FileName;  // with its extension, at most 12 characters
  std::uint16_t Number = 30;
  std::int16_t Points = 0;
  std::uint16_t Columns = 2;
  bool Down = false;
};

struct TripleSettings20 {
  std::string FileName;  // with its extension, at most 12 characters
  std::uint16_t Number = 15;
  std::array<std::uint8_t, 3> Categories{};  // ListIds 0 to 10
};

// The settings the conversion carries from the 1.5x file into the 2.0 file.
struct Options20 {
  std::string BoardName;
  std::string ActivityLogPath;
  std::string OutputPath;
  std::array<ListSettings20, kListCount> Lists;
  std::array<TripleSettings20, kTripleCount> Triples;
  // Users left out of the lists; the data conversion turns them into include flags.
  std::array<std::uint16_t, kExcludedUserCount> ExcludedUsers{};
};

// The settings of release 2.0 before any file is read.
Options20 DefaultOptions20();

// Reads the opened Zentary.OPT in the 1.5x layout over the defaults, testing every value
// against its range as it is stored (run-time error 201 outside it, 106 for a field without a
// number), and gives both directories their trailing backslash.
Options20 ReadOptions15(InputFile& file);

// Appends "\" to a directory that is not empty and does not end in "\" or "/" (a drive such
// as C: gets one too). A full directory keeps the backslash beyond its 40 characters, so that
// the activity log is looked for in it; the file written keeps the 40.
std::string WithTrailingBackslash(const std::string& directory);

// The 17 lines of the release-2.0 options file.
std::string FormatOptions20(const Options20& options);

// Converts the options: the defaults, the 1.5x Zentary.OPT read over them when it exists,
// then Zentary.OPT replaced by the 2.0 layout. Returns the settings for the data conversion.
Options20 ConvertOptionsTo20(Services& services);

}  // namespace zentary
