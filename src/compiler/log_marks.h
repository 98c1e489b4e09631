#pragma once
// The marks of a part of the activity log, found in one pass over it with the widest vector
// instructions the processor has: where its lines end and where keywords may start.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "compiler/activity_keywords.h"

namespace zentary {

// The places of a text where a keyword may start (its first and last characters are there,
// in either case) or where a byte above 127 stands: bit i for text[i].
struct KeywordMarks {
  std::vector<std::uint64_t> bits;
};

// Marks the `size` bytes of `text`, followed by kKeywordsPadding readable bytes.
void MarkKeywordStarts(const char* text, std::size_t size, KeywordMarks& marks);

struct LogMarks {
  // Bit i set where a line ends at text[i] (EndsLine), before the end of the text; and at the
  // end of the text when a line is still open there.
  std::vector<std::uint64_t> ends;
  KeywordMarks keywords;
  std::size_t textEnd = 0;  // the place of the first Ctrl-Z, or the size of the text
};

// Readable bytes that must follow a text of the log that is marked: they do not count.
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
