#pragma once
// The keywords of the lines between a call record's second and last line, and "NORMALLY" of
// its last line: which of them a line of the log holds once upper-cased.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zentary {

enum class Activity { kNone, kMessage, kDownload, kUpload, kDoor, kSecurity };
inline constexpr int kActivityKinds = 6;  // kNone included

// The keywords a line is looked at for: the five activities in the order in which they are
// tested (a line counts the first one it holds), then "NORMALLY". Their first characters
// differ, so the character at a place names the one keyword that may stand there.
inline constexpr std::string_view kLineKeywords[] = {"LINE MESSAGE", "DOWNLOADED", "UPLOADED",
                                                     "* DOOR",       "SECURITY",   "NORMALLY"};
inline constexpr int kLineKeywordCount = 6;

// What one line of the log, as read, holds for the tally once upper-cased: its Activity in
// the bits of kActivityBits, and kNormallyBit when it holds "NORMALLY".
inline constexpr std::uint8_t kActivityBits = 7;
inline constexpr std::uint8_t kNormallyBit = 8;
// Readable bytes that must follow a line that is looked at: they do not count.
inline constexpr std::size_t kKeywordsPadding = 64;

// The keywords of a line of at most 80 characters, not yet upper-cased, whose places where a
// keyword may start (or a byte above 127 stands) are the bits of `low` (its first 64
// characters) and `high` (the others), at least one of them set.
std::uint8_t MarkedLineKeywords(const char* line, std::size_t length, std::uint64_t low,
                                std::uint64_t high);

}  // namespace zentary
