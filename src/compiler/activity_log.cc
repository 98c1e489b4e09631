#include "compiler/activity_log.h"

#include <string>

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
constexpr std::size_t kLogBufferSize = 256 * 1024;

// Hands the record of `lines` lines (of which at most 100 were kept) to the tally.
void TallyRecord(CompilerState& state, CallRecord& record, int lines, TallyCache& cache) {
  if (lines > kMaxRecordLines) {
    WarnOverlongRecord(state.services, lines);
    lines = kMaxRecordLines;
  }
  record.count = lines;
  TallyCall(state, record, cache);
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

  // Every line is read straight into its place in the record; storage is reserved once, so
  // that reading allocates nothing.
  CallRecord record;
  for (std::string& line : record.lines) line.reserve(kMaxLineLength);
  std::string unkept;  // lines beyond the 100th of a record
  unkept.reserve(kMaxLineLength);
  TallyCache cache(state.users);
  TextReader text(log, kLogBufferSize);
  int lineCount = 0;
  for (;;) {
    std::string& line = lineCount < kMaxRecordLines ? record.lines[lineCount] : unkept;
    if (!text.ReadLine(line, kMaxLineLength)) break;
    ++lineCount;
    if (IsSeparatorLine(line)) {
      // The separator took the place after the record's last line, which the tally ignores.
      TallyRecord(state, record, lineCount - 1, cache);
      lineCount = 0;
    } else if (lineCount <= kMaxRecordLines) {
      UpperCaseNational(line);
    }
  }

  std::uint64_t newOffset = log.Size();
  log.Close();
  state.pendingMarker =
      std::make_unique<OutputFile>(services.files, kMarkerFileName, Durability::kSynced);
  state.pendingMarker->Write(std::to_string(newOffset) + "\r\n");
  state.pendingMarker->Finish();

  TallyRecord(state, record, lineCount, cache);
}

void CommitMarker(CompilerState& state) {
  if (!state.pendingMarker) return;
  state.pendingMarker->Commit();
  state.pendingMarker.reset();
}

}  // namespace zentary
