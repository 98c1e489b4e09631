#include "compiler/activity_log.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "compiler/activity_keywords.h"
#include "compiler/call_record.h"
#include "compiler/tally.h"
#include "platform/input_file.h"
#include "platform/text_reader.h"
#include "shared/error_log.h"
#include "shared/national_upper.h"

namespace zentary {

namespace {

void WarnOverlongRecord(Services& services, int lines) {
  SoundAlarm(services);
  services.console.WriteLine();
  services.console.WriteLine("Too many lines in this calling record - " + std::to_string(lines));
  services.console.WriteLine("Contact programmer!");
  services.console.WriteLine();
}

// Reading a few hundred kilobytes at a time keeps the calls to the OS rare, and the buffer
// with its marks in the processor's cache.
constexpr std::size_t kLogBufferSize = 256 * 1024;

constexpr char kCr = 13;
constexpr char kLf = 10;

// The record being read: its first two lines, upper-cased, and the keywords of the lines up to
// the 100th, which is all the tally needs of it.
struct RecordInProgress {
  char firstLines[2][kMaxLineLength];  // whole blocks of 16 for the upper-casing
  std::size_t firstLengths[2] = {0, 0};
  std::uint8_t keywords[kMaxRecordLines];  // of lines 3 to 100
  int lines = 0;  // read so far, also beyond the 100th
};

// Hands the record (of which at most 100 lines were kept) to the tally.
void TallyRecord(CompilerState& state, const RecordInProgress& record, TallyCache& cache) {
  int lines = record.lines;
  if (lines > kMaxRecordLines) {
    WarnOverlongRecord(state.services, lines);
    lines = kMaxRecordLines;
  }
  if (lines == 0) return;
  CallSummary call;
  call.count = lines;
  call.logOnLine = std::string_view(record.firstLines[0], record.firstLengths[0]);
  if (lines >= 2) call.secondLine = std::string_view(record.firstLines[1], record.firstLengths[1]);
  for (int j = 3; j <= lines - 1; ++j) ++call.activities[record.keywords[j - 1] & kActivityBits];
  if (lines <= 2) {
    // The last line is one of those kept whole, and upper-cased as the tally looks at it.
    std::string_view last(record.firstLines[lines - 1], record.firstLengths[lines - 1]);
    call.lastLineNormal = last.find("NORMALLY") != std::string_view::npos;
  } else {
    call.lastLineNormal = (record.keywords[lines - 1] & kNormallyBit) != 0;
  }
  TallyCall(state, call, cache);
}

// Takes the line text[begin, begin + length) of the log into the record, or hands the record
// to the tally at a separator; `marks` are those of `text`, and a line that is not `marked`
// has none before its end.
inline void TakeLine(CompilerState& state, RecordInProgress& record, const char* text,
                     const KeywordMarks& marks, std::size_t begin, std::size_t length,
                     bool marked, TallyCache& cache) {
  const char* line = text + begin;
  ++record.lines;
  if (length >= 8 && std::memcmp(line, "--------", 8) == 0) {
    // The separator itself belongs to no record.
    --record.lines;
    TallyRecord(state, record, cache);
    record.lines = 0;
    return;
  }
  if (record.lines > kMaxRecordLines) return;  // counted, not kept
  if (record.lines <= 2) {
    UpperCaseNationalBlocks(record.firstLines[record.lines - 1], line, length);
    record.firstLengths[record.lines - 1] = length;
    return;  // no activity is counted in lines 1 and 2
  }
  record.keywords[record.lines - 1] = marked ? LineKeywords(text, marks, begin, length) : 0;
}

std::string ActivityLogFullName(const OptionsRecord& options) {
  return options.ActivityLogPath +
         (options.ActivityLogName.empty() ? std::string("ACTIVITY.LOG") : options.ActivityLogName);
}

}  // namespace

std::int64_t ReadResumeOffset(Services& services) {
  if (!OrdinaryFileExists(services.files, kMarkerFileName)) return 0;
  InputFile file(services.files, kMarkerFileName);
  TextReader text(file, 4096);
  std::int64_t offset = text.ReadNumber();
  file.Close();
  return offset;
}

void CompileActivityLog(CompilerState& state) {
  Services& services = state.services;
  std::int64_t offset = ReadResumeOffset(services);
  std::string logName = ActivityLogFullName(state.options);
  if (!OrdinaryFileExists(services.files, logName)) {
    ReportError(services, logName + " not found!");
    return;
  }

  InputFile log(services.files, logName);
  std::uint64_t size = log.Size();
  // A log smaller than the offset was truncated or replaced; a negative offset is no offset.
  if (offset < 0 || size < static_cast<std::uint64_t>(offset)) offset = 0;
  log.Seek(static_cast<std::uint64_t>(offset));

  // The log is split into lines where the reader's buffer holds them, with the marks of a
  // whole stretch made in one pass; only the first two lines of a record are copied.
  static_assert(TextReader::kLinePadding >= kLogTextPadding);
  static_assert(kMaxLineLength % 16 == 0 && TextReader::kLinePadding >= 16);
  RecordInProgress record;
  TallyCache cache(state.users);
  TextReader text(log, kLogBufferSize);
  TextReader::Stretch stretch;
  LogMarks marks;
  bool ended = false;  // at a Ctrl-Z
  while (!ended && text.ReadStretch(stretch)) {
    const char* data = stretch.text;
    MarkLogText(data, stretch.size, marks);
    ended = marks.textEnd < stretch.size;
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
        const unsigned at = static_cast<unsigned>(__builtin_ctzll(ends));
        std::size_t end = word * 64 + at;
        TakeLine(state, record, data, marks.keywords, begin, std::min(end - begin, kMaxLineLength),
                 ((markedEnds >> at) & 1) != 0, cache);
        // A CR and the LF after it end one line.
        begin = end + 1 + (data[end] == kCr && data[end + 1] == kLf ? 1 : 0);
      }
    }
  }

  std::uint64_t newOffset = log.Size();
  log.Close();
  state.pendingMarker =
      std::make_unique<OutputFile>(services.files, kMarkerFileName, Durability::kSynced);
  state.pendingMarker->Write(std::to_string(newOffset) + "\r\n");
  state.pendingMarker->Finish();

  TallyRecord(state, record, cache);
}

void CommitMarker(CompilerState& state) {
  if (!state.pendingMarker) return;
  state.pendingMarker->Commit();
  state.pendingMarker.reset();
}

}  // namespace zentary
