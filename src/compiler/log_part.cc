#include "compiler/log_part.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "compiler/caller_line.h"
#include "shared/text_reader.h"
#include "text/line_ends.h"

namespace zentary {

namespace {

// How far past its end a stretch of the log is read: enough for the 80 characters of a line
// that begins at its last byte, and the line end after them.
constexpr std::size_t kLookahead = 96;
// The first stretch read past a part for the rest of its last record, doubled after each.
constexpr std::size_t kFollowingStretch = 4096;
// A line taken begins at the latest where what was read ends, and the padding follows.
static_assert(kCallerLineReadable <= kLogTextPadding);

// Takes the lines of the log one after the other into records.
class RecordReader {
 public:
  // Seeking: the lines up to the first separator belong to a record begun before.
  // Finishing: the first separator ends the reading.
  enum class Mode { kSeeking, kReading, kFinishing, kDone };

  explicit RecordReader(Mode mode) : mode_(mode) {}
  Mode mode() const { return mode_; }
  void Finish() { mode_ = Mode::kFinishing; }

  // Takes the lines of text[0, marks.textEnd) that begin before `limit` (up to the end of the
  // reading), appending to `calls` every record that a separator ends; `text` is made of whole
  // lines but for the last one, which may go on past `limit`. Returns where the first line
  // not taken begins.
  std::size_t TakeLines(const char* text, const LogMarks& marks, std::size_t limit,
                        std::vector<CallSummary>& calls);

  // Writes the record being read, as far as it was read, into a summary fresh from its
  // defaults.
  void Record(CallSummary& call) const;

 private:
  void TakeLine(const char* line, std::size_t length, std::uint8_t keywords,
                std::vector<CallSummary>& calls);

  Mode mode_;
  int lines_ = 0;        // of the record being read, also those past the 100th
  CallerOfCall caller_;  // of lines 1 and 2, as they are taken
  std::array<std::uint16_t, kActivityKinds> activities_{};
  std::uint8_t lastKeywords_ = 0;  // those of the record's last line up to the 100th
};

void RecordReader::Record(CallSummary& call) const {
  call.lines = lines_;
  call.activities = activities_;
  if (lines_ == 0) return;
  call.caller = caller_;
  call.lastLineNormal = (lastKeywords_ & kNormallyBit) != 0;
}

inline void RecordReader::TakeLine(const char* line, std::size_t length, std::uint8_t keywords,
                                   std::vector<CallSummary>& calls) {
  if (length >= 8 && std::memcmp(line, "--------", 8) == 0) [[unlikely]] {
    // The separator itself belongs to no record, and ends the one before it.
    if (mode_ != Mode::kSeeking && lines_ != 0) Record(calls.emplace_back());
    mode_ = mode_ == Mode::kFinishing ? Mode::kDone : Mode::kReading;
    lines_ = 0;
    activities_ = {};
    lastKeywords_ = 0;
    return;
  }
  if (mode_ == Mode::kSeeking) return;
  const int number = ++lines_;
  if (number > kMaxRecordLines) return;  // counted, not kept
  if (number <= 2) {
    // The caller is read from the line where it stands, in the text as read.
    if (number == 1) {
      caller_ = CallerOfFirstLine(line, length);
    } else if (caller_.logOn) {
      caller_.number = CallerNumberOfLine(line, length);
    }
    lastKeywords_ = keywords;
    return;  // no activity is counted in lines 1 and 2
  }
  // The line before this one is not the record's last: its activity counts.
  if (number >= 4) ++activities_[lastKeywords_ & kActivityBits];
  lastKeywords_ = keywords;
}

std::size_t RecordReader::TakeLines(const char* text, const LogMarks& marks, std::size_t limit,
                                    std::vector<CallSummary>& calls) {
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
    carry = static_cast<std::uint64_t>(partial < through) |
            static_cast<std::uint64_t>(sum < partial);
    const std::uint64_t markedEnds = sum & lineEnds;
    for (std::uint64_t ends = lineEnds; ends != 0; ends &= ends - 1) {
      if (begin >= limit) return begin;
      const unsigned at = static_cast<unsigned>(__builtin_ctzll(ends));
      const std::size_t end = word * 64 + at;
      const std::size_t length = std::min(end - begin, kMaxLineLength);
      // A line without a mark before its end holds no keyword.
      const std::uint8_t keywords =
          ((markedEnds >> at) & 1) != 0 ? LineKeywords(text, marks.keywords, begin, length) : 0;
      TakeLine(text + begin, length, keywords, calls);
      begin = AfterLineEnd(text, end);
      if (mode_ == Mode::kDone) [[unlikely]]
        return begin;
    }
  }
  return begin;
}

// What reading a stretch of the log found out.
struct StretchEnd {
  bool fileEnds = false;           // the file ends in the stretch or before it
  bool textEnds = false;           // every line up to the end of the text was taken
  std::uint64_t ctrlZ = kNoCtrlZ;  // where a Ctrl-Z ends the text, when one does
};

// Reads the stretch [start, start + size) of the log and gives `reader` the lines that begin
// in it; at `atRecordStart`, a line begins at `start`, else the byte before tells.
StretchEnd ReadStretch(InputFile& log, std::uint64_t start, std::size_t size, bool atRecordStart,
                       PartText& text, RecordReader& reader, std::vector<CallSummary>& calls) {
  const std::size_t lead = atRecordStart ? 0 : 1;
  const std::size_t wanted = lead + size + kLookahead;
  // Never smaller: the stretches that follow a part are short, and the next part is not.
  if (text.bytes.size() < wanted + kLogTextPadding) text.bytes.resize(wanted + kLogTextPadding);
  char* bytes = text.bytes.data();
  std::size_t got = 0;
  while (got < wanted) {
    std::size_t n = log.ReadAt(bytes + got, wanted - got, start - lead + got);
    if (n == 0) break;
    got += n;
  }
  bytes[got] = 0;  // no line end that the file does not hold
  StretchEnd result;
  // The place in the file of bytes[at].
  auto offsetOf = [&](std::size_t at) { return start - lead + at; };
  result.fileEnds = got <= lead + size;
  result.textEnds = result.fileEnds;
  const std::size_t stretchEnd = std::min(lead + size, got);
  if (stretchEnd <= lead) return result;  // nothing of the stretch is there

  // Where its first line begins.
  std::size_t begin = lead;
  if (!atRecordStart) {
    const char before = bytes[0];
    if (before == kCtrlZ) {
      result.textEnds = true;  // the text ended before the stretch
      result.ctrlZ = offsetOf(0);
      return result;
    }
    if (before == kCr) {
      begin = bytes[lead] == kLf ? lead + 1 : lead;  // a CR and its LF end one line
    } else if (before != kLf) {
      // The line begun before goes on: the first line here begins after its end.
      const char* stop = FindLineStop(bytes + lead, bytes + stretchEnd);
      if (stop == bytes + stretchEnd) return result;
      if (*stop == kCtrlZ) {
        result.textEnds = true;
        result.ctrlZ = offsetOf(static_cast<std::size_t>(stop - bytes));
        return result;
      }
      begin = AfterLineEnd(bytes, static_cast<std::size_t>(stop - bytes));
    }
  }
  if (begin >= stretchEnd) return result;

  // Marked up to the end of what was read: lines that begin in the lookahead are not taken,
  // and the last one taken keeps 80 characters or ends where the text or the file ends.
  const std::size_t length = got - begin;
  MarkLogText(bytes + begin, length, text.marks);
  const std::size_t next = reader.TakeLines(bytes + begin, text.marks, stretchEnd - begin, calls);
  const bool atCtrlZ = text.marks.textEnd < length;
  result.textEnds = result.fileEnds || (atCtrlZ && text.marks.textEnd <= next);
  if (result.textEnds && atCtrlZ) result.ctrlZ = offsetOf(begin + text.marks.textEnd);
  return result;
}

}  // namespace

void ReadLogPart(InputFile& log, std::uint64_t offset, std::size_t partSize,
                 std::size_t stretchSize, PartText& text, LogPart& part) {
  part.calls.clear();
  part.callers.clear();
  part.console.clear();
  part.textEnds = false;
  part.open = CallSummary{};
  part.fileEnds = false;
  part.ctrlZ = kNoCtrlZ;
  part.failure = nullptr;

  // The first part begins where an earlier run stopped reading: at a record's start.
  const bool first = part.number == 0;
  RecordReader reader(first ? RecordReader::Mode::kReading : RecordReader::Mode::kSeeking);
  const std::uint64_t partEnd = offset + (part.number + 1) * partSize;
  std::uint64_t start = offset + part.number * partSize;
  std::size_t size = 0;
  StretchEnd end;
  // The part's own text, a stretch at a time, so that each stretch and its marks stay in the
  // processor's cache between the marking and the lines.
  while (start < partEnd) {
    size = static_cast<std::size_t>(std::min<std::uint64_t>(stretchSize, partEnd - start));
    end = ReadStretch(log, start, size, first && start == offset, text, reader, part.calls);
    start += size;
    if (end.fileEnds) part.fileEnds = true;
    if (end.textEnds) break;
  }
  bool following = false;
  // The last record goes on until a separator line or the end of the text.
  for (;;) {
    if (reader.mode() == RecordReader::Mode::kSeeking || reader.mode() == RecordReader::Mode::kDone)
      return;
    if (end.textEnds) {
      part.textEnds = true;
      part.ctrlZ = end.ctrlZ;
      reader.Record(part.open);
      return;
    }
    reader.Finish();
    size = following ? std::min(2 * size, stretchSize) : std::min(kFollowingStretch, stretchSize);
    following = true;
    end = ReadStretch(log, start, size, false, text, reader, part.calls);
    start += size;
  }
}

}  // namespace zentary
