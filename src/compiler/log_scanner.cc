#include "compiler/log_scanner.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "compiler/caller_line.h"
#include "platform/line_ends.h"
#include "platform/national_upper.h"

namespace zentary {

CallSummary LogScanner::Finished() const {
  CallSummary call;
  call.lines = record_.lines;
  call.activities = record_.activities;
  const int counted = std::min(record_.lines, kMaxRecordLines);
  if (counted == 0) return call;
  if (counted <= 2) {
    // The last line is one of those kept whole, and upper-cased as the tally looks at it.
    std::string_view last(record_.firstLines[counted - 1], record_.firstLengths[counted - 1]);
    call.lastLineNormal = last.find("NORMALLY") != std::string_view::npos;
  } else {
    call.lastLineNormal = (lastKeywords_ & kNormallyBit) != 0;
  }
  std::string_view secondLine;
  if (counted >= 2) secondLine = std::string_view(record_.firstLines[1], record_.firstLengths[1]);
  call.caller = CallerOf(std::string_view(record_.firstLines[0], record_.firstLengths[0]), secondLine);
  return call;
}

void LogScanner::TakeHeadLine(const char* text, const KeywordMarks& marks, std::size_t begin,
                              std::size_t length, bool marked) {
  const int number = ++head_.lines;
  if (number > kMaxRecordLines) return;
  if (number <= 2) {
    UpperCaseNationalBlocks(head_.firstLines[number - 1], text + begin, length);
    head_.firstLengths[number - 1] = static_cast<std::uint8_t>(length);
  }
  // Which line of its record it is, is known only once the head is joined to it.
  head_.keywords[number - 1] = marked ? LineKeywords(text, marks, begin, length) : 0;
}

// A line that is not `marked` has no keyword mark before its end.
inline void LogScanner::TakeLine(const char* text, const KeywordMarks& marks, std::size_t begin,
                                 std::size_t length, bool marked,
                                 std::vector<CallSummary>& calls) {
  const char* line = text + begin;
  if (length >= 8 && std::memcmp(line, "--------", 8) == 0) {
    // The separator itself belongs to no record, and ends the one before it.
    if (!head_.closed) {
      head_.closed = true;
    } else if (record_.lines != 0) {
      calls.push_back(Finished());
    }
    record_.lines = 0;
    record_.activities = {};
    lastKeywords_ = 0;
    return;
  }
  if (!head_.closed) [[unlikely]] {
    TakeHeadLine(text, marks, begin, length, marked);
    return;
  }
  const int number = ++record_.lines;
  if (number > kMaxRecordLines) return;  // counted, not kept
  if (number <= 2) {
    UpperCaseNationalBlocks(record_.firstLines[number - 1], line, length);
    record_.firstLengths[number - 1] = static_cast<std::uint8_t>(length);
    return;  // no activity is counted in lines 1 and 2
  }
  // The line before this one is not the record's last: its activity counts.
  if (number >= 4) ++record_.activities[lastKeywords_ & kActivityBits];
  lastKeywords_ = marked ? LineKeywords(text, marks, begin, length) : 0;
}

void LogScanner::Continue(const RecordHead& head) {
  for (int k = 1; k <= head.lines; ++k) {
    const int number = ++record_.lines;
    if (number > kMaxRecordLines) {
      record_.lines += head.lines - k;  // the rest are counted, not kept
      break;
    }
    if (number <= 2) {
      // Then k <= number: one of the head's first two lines.
      std::memcpy(record_.firstLines[number - 1], head.firstLines[k - 1], kMaxLineLength);
      record_.firstLengths[number - 1] = head.firstLengths[k - 1];
      continue;
    }
    if (number >= 4) ++record_.activities[lastKeywords_ & kActivityBits];
    lastKeywords_ = head.keywords[k - 1];
  }
}

void LogScanner::TakeOpenRecord(const LogScanner& later) {
  record_ = later.record_;
  lastKeywords_ = later.lastKeywords_;
}

std::size_t LogScanner::ScanStretch(const char* text, const LogMarks& marks,
                                    std::vector<CallSummary>& calls, std::size_t limit) {
  static_assert(kMaxLineLength <= 255);
  std::size_t begin = 0;
  const std::size_t words = marks.textEnd / 64 + 1;
  // Which lines hold a keyword mark is found a word at a time from the marks and line ends
  // alone, so that the test of a line does not wait for the place where it begins: a carry
  // started at a mark runs through the places that are no line end up to the line's end, and
  // on into the next word. (The marks past the end of the text fall in no line.)
  std::uint64_t carry = 0;
  for (std::size_t word = 0; word < words; ++word) {
    const std::uint64_t lineEnds = marks.ends[word];
    const std::uint64_t places = marks.keywords.bits[word];
    const std::uint64_t through = places | ~lineEnds;
    const std::uint64_t partial = through + places;
    const std::uint64_t sum = partial + carry;
    carry = static_cast<std::uint64_t>(partial < through) | static_cast<std::uint64_t>(sum < partial);
    const std::uint64_t markedEnds = sum & lineEnds;
    for (std::uint64_t ends = lineEnds; ends != 0; ends &= ends - 1) {
      if (begin >= limit) return begin;
      const unsigned at = static_cast<unsigned>(__builtin_ctzll(ends));
      std::size_t end = word * 64 + at;
      TakeLine(text, marks.keywords, begin, std::min(end - begin, kMaxLineLength),
               ((markedEnds >> at) & 1) != 0, calls);
      // A CR and the LF after it end one line.
      begin = AfterLineEnd(text, end);
    }
  }
  return begin;
}

}  // namespace zentary
