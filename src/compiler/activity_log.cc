#include "compiler/activity_log.h"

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

// Reading a few hundred kilobytes at a time keeps the calls to the OS rare.
constexpr std::size_t kLogBufferSize = 64 * 1024;

// The record being read: its first two lines, upper-cased, and the keywords of the lines up to
// the 100th, which is all the tally needs of it.
struct RecordInProgress {
  std::string firstLines[2];
  std::uint8_t keywords[kMaxRecordLines];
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
  call.logOnLine = record.firstLines[0];
  if (lines >= 2) call.secondLine = record.firstLines[1];
  for (int j = 3; j <= lines - 1; ++j) ++call.activities[record.keywords[j - 1] & kActivityBits];
  call.lastLineNormal = (record.keywords[lines - 1] & kNormallyBit) != 0;
  TallyCall(state, call, cache);
}

// Takes the line text[begin, begin + length) of the log into the record, or hands the record
// to the tally at a separator; `marks` are those of `text`.
void TakeLine(CompilerState& state, RecordInProgress& record, const char* text,
              const KeywordMarks& marks, std::size_t begin, std::size_t length,
              TallyCache& cache) {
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
    std::string& kept = record.firstLines[record.lines - 1];
    kept.assign(line, length);
    UpperCaseNational(kept);
  }
  record.keywords[record.lines - 1] = LineKeywords(text, marks, begin, length);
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

  // Lines are taken where the reader's buffer holds them; only the first two of a record are
  // copied.
  static_assert(TextReader::kLinePadding >= kKeywordsPadding);
  RecordInProgress record;
  for (std::string& line : record.firstLines) line.reserve(kMaxLineLength);
  TallyCache cache(state.users);
  TextReader text(log, kLogBufferSize);
  TextReader::LineBatch batch;
  KeywordMarks marks;
  while (text.ReadLines(batch, kMaxLineLength)) {
    // The places where keywords may stand, for all lines of the batch at once.
    std::size_t first = batch.lines.front().begin;
    const char* stretch = batch.text + first;
    MarkKeywordStarts(stretch, batch.lines.back().begin + batch.lines.back().length - first, marks);
    for (const TextReader::LineSpan& span : batch.lines) {
      TakeLine(state, record, stretch, marks, span.begin - first, span.length, cache);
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
