#pragma once
// Splits stretches of the activity log into its call records, keeping of each what the tally
// takes: its first two lines, upper-cased, and what the keywords of the others count.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "compiler/log_marks.h"
#include "compiler/call_record.h"

namespace zentary {

// The lines before the first separator of a part of the log that begins somewhere within a
// record: they go on with the record open where the part begins.
struct RecordHead {
  int lines = 0;  // all of them
  char firstLines[2][kMaxLineLength] = {};  // the first two, upper-cased
  std::uint8_t firstLengths[2] = {0, 0};
  std::uint8_t keywords[kMaxRecordLines] = {};  // of the first 100
  bool closed = false;  // a separator ends them
};

// Reads the log's lines stretch after stretch, a record going on from one stretch into the
// next; a separator line ends a record and belongs to none.
class LogScanner {
 public:
  // At a record's start (where an earlier run stopped reading, always the case) the first
  // lines are a record's first; elsewhere they are a RecordHead until the first separator.
  explicit LogScanner(bool atRecordStart = true) { head_.closed = atRecordStart; }

  // Takes the lines of text[0, marks.textEnd) that begin before `limit`, appending to `calls`
  // every record that a separator ends; `text` is made of whole lines (the last one may go
  // on past `limit`) and `marks` are its marks. Returns where the first line not taken
  // begins: at or past `limit`, or past the end of the text.
  std::size_t ScanStretch(const char* text, const LogMarks& marks, std::vector<CallSummary>& calls,
                          std::size_t limit = std::numeric_limits<std::size_t>::max());

  // The lines read before the first separator, when not at a record's start.
  const RecordHead& Head() const { return head_; }
  // Goes on with the open record by the lines of `head`, which come next in the log.
  void Continue(const RecordHead& head);
  // Makes the record open at the end of `later`'s lines the open one: the lines `later`
  // read come next in the log, and its head closed the record open here.
  void TakeOpenRecord(const LogScanner& later);

  // The record still open after the last lines (with 0 lines when there is none).
  CallSummary OpenRecord() const { return Finished(); }

 private:
  void TakeLine(const char* text, const KeywordMarks& marks, std::size_t begin,
                std::size_t length, bool marked, std::vector<CallSummary>& calls);
  void TakeHeadLine(const char* text, const KeywordMarks& marks, std::size_t begin,
                    std::size_t length, bool marked);
  // The record being read.
  struct Record {
    int lines = 0;
    char firstLines[2][kMaxLineLength] = {};  // upper-cased
    std::uint8_t firstLengths[2] = {0, 0};
    std::array<std::uint16_t, 6> activities{};
  };
  // What the tally takes of the record as read so far.
  CallSummary Finished() const;

  RecordHead head_;
  Record record_;
  std::uint8_t lastKeywords_ = 0;  // those of the record's last line from the third to the 100th
};

}  // namespace zentary
