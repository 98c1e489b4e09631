#pragma once
// The keywords of the lines between a call record's second and last line.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zentary {

enum class Activity { kNone, kMessage, kDownload, kUpload, kDoor, kSecurity };

// The activity a record line counts: the first of "LINE MESSAGE", "DOWNLOADED", "UPLOADED",
// "* DOOR" and "SECURITY", in this order, that occurs anywhere in the line; kNone without any.
// One pass over the line, whatever it holds.
Activity ActivityOfLine(std::string_view line);

// What one line of the log, as read, holds for the tally once upper-cased: its Activity in
// the bits of kActivityBits, and kNormallyBit when it holds "NORMALLY".
inline constexpr std::uint8_t kActivityBits = 7;
inline constexpr std::uint8_t kNormallyBit = 8;
// Readable bytes that must follow a text that is marked or looked at: they do not count.
inline constexpr std::size_t kKeywordsPadding = 64;

// The places of a stretch of text where a keyword may start (its first and last characters
// are there, in either case) or where a byte above 127 stands: bit i for text[i].
struct KeywordMarks {
  std::vector<std::uint64_t> bits;
};

// Marks the `size` bytes of `text`, followed by kKeywordsPadding readable bytes.
void MarkKeywordStarts(const char* text, std::size_t size, KeywordMarks& marks);

// The marks of a stretch of the log, made in one pass over it: where its lines end and where
// keywords may start. The text ends at its first Ctrl-Z.
struct LogMarks {
  // Bit i set where a line ends at text[i]: a CR, or an LF not right after a CR, before the
  // end of the text; and at the end of the text when a line is still open there.
  std::vector<std::uint64_t> ends;
  KeywordMarks keywords;
  std::size_t textEnd = 0;  // the place of the first Ctrl-Z, or the stretch's size
};

// Readable bytes that must follow a stretch of the log that is marked: they do not count.
inline constexpr std::size_t kLogTextPadding = 128;

// Marks the `size` bytes of `text`, followed by kLogTextPadding readable bytes. A CR and
// an LF after it must not be parted at the end of `text`.
void MarkLogText(const char* text, std::size_t size, LogMarks& marks);

// The marks of text[from, from + 64) (those past the marked text mean nothing).
inline std::uint64_t MarksFrom(const KeywordMarks& marks, std::size_t from) {
  std::size_t word = from / 64;
  unsigned shift = from % 64;
  // The next word shifted in two steps, so that a shift of 0 takes nothing of it.
  return (marks.bits[word] >> shift) | ((marks.bits[word + 1] << 1) << (63 - shift));
}

// LineKeywords for a line with at least one mark: `low` and `high` are the marks of its first
// 64 and its further characters.
std::uint8_t MarkedLineKeywords(const char* line, std::size_t length, std::uint64_t low,
                                std::uint64_t high);

// The keywords of the line text[begin, begin + length), at most 80 characters not yet
// upper-cased, as the tally finds them in the nationally upper-cased line; `marks` are those
// of `text`. Most lines have no mark, and are done here.
inline std::uint8_t LineKeywords(const char* text, const KeywordMarks& marks, std::size_t begin,
                                 std::size_t length) {
  if (length > 80) length = 80;
  // Line lengths vary around 64: masks without a branch.
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  std::uint64_t lowMask = length >= 64 ? kAll : (std::uint64_t{1} << (length & 63)) - 1;
  std::uint64_t highMask = length > 64 ? (std::uint64_t{1} << ((length - 64) & 63)) - 1 : 0;
  std::uint64_t low = MarksFrom(marks, begin) & lowMask;
  std::uint64_t high = MarksFrom(marks, begin + 64) & highMask;
  if ((low | high) == 0) return 0;
  return MarkedLineKeywords(text + begin, length, low, high);
}

// The same for a line on its own, followed by kKeywordsPadding readable bytes.
std::uint8_t LineKeywords(const char* line, std::size_t length);

}  // namespace zentary
