#pragma once
// The commit record, Zentary.CMT: what a run is about to put in place at once. It stands from
// just before the new data file is renamed into place until every file of the commit is, and
// names the new data file's size and checksum and each temporary file with the name it takes.
// Its text is ASCII, every line ended by CR LF:
//
//   Zentary commit 1
//   data <size> <checksum>
//   file <temporary name> <final name>      (one a file, the data file's first)
//   end <checksum of every byte before this line>
//
// Sizes are decimal, checksums CRC-64 (the polynomial of ECMA-182, reflected, as xz uses it) in
// 16 lower-case hex digits. Names carry no directory: every file stands beside the record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentary {

inline constexpr const char* kCommitRecordFileName = "Zentary.CMT";
// A record longer than this is no record a program wrote.
inline constexpr std::size_t kCommitRecordLimit = 64 * 1024;

struct CommitEntry {
  std::string temporary;  // the temporary file's name, beside the record
  std::string target;     // the name it takes
};

struct CommitRecord {
  std::uint64_t dataSize = 0;
  std::uint64_t dataChecksum = 0;
  std::vector<CommitEntry> entries;  // the data file's first, in the order of the renames
};

// CRC-64 of `bytes`, continuing from `crc` (0 to start).
std::uint64_t Checksum64(std::string_view bytes, std::uint64_t crc = 0);

std::string FormatCommitRecord(const CommitRecord& record);

// The record of `text`; nothing when the text is not a whole record (cut short, changed, or of
// another kind): a wrong line, a wrong checksum, no entry, a name with a directory or a blank,
// or a temporary name that is not that of its final name.
std::optional<CommitRecord> ParseCommitRecord(std::string_view text);

}  // namespace zentary
