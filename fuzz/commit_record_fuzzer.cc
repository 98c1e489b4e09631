// The commit record Zentary.CMT as ParseCommitRecord reads it. Any bytes either parse to a
// record whose names are plain names beside the record (no separator, no drive, not empty,
// not "." or "..") and which formats back to the same bytes' record, or are refused. Each
// input is tried as it is and followed by the end line of its right checksum, so that the
// fuzzer reaches the lines behind the check.

#include <cinttypes>
#include <cstdio>
#include <string>

#include "board/commit_record.h"
#include "fuzz_scratch.h"

using namespace zentary;

namespace {
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

void Check(const std::string& text) {
  const std::optional<CommitRecord> record = ParseCommitRecord(text);
  if (!record) return;
  fuzz::Require(!record->entries.empty(), "a record without entries");
  for (const CommitEntry& entry : record->entries) {
    fuzz::Require(PlainName(entry.temporary) && PlainName(entry.target),
                  "a name that is not a plain name in the directory");
  }
  const std::optional<CommitRecord> again = ParseCommitRecord(FormatCommitRecord(*record));
  fuzz::Require(again.has_value(), "a formatted record is refused");
  fuzz::Require(FormatCommitRecord(*again) == FormatCommitRecord(*record),
                "a formatted record reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(text);
  char end[32];
  std::snprintf(end, sizeof end, "end %016" PRIx64 "\r\n", Checksum64(text));
  Check(text + end);
  return 0;
}
