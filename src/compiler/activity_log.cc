#include "compiler/activity_log.h"

#include <span>
#include <string>

#include "compiler/call_record.h"
#include "compiler/log_pipeline.h"
#include "compiler/tally.h"
#include "platform/input_file.h"
#include "platform/text_reader.h"
#include "shared/error_log.h"

namespace zentary {

namespace {

void WarnOverlongRecord(Services& services, int lines) {
  SoundAlarm(services);
  services.console.WriteLine();
  services.console.WriteLine("Too many lines in this calling record - " + std::to_string(lines));
  services.console.WriteLine("Contact programmer!");
  services.console.WriteLine();
}

// Hands a record of the log to the tally, of which only the first 100 lines count.
void TallyCallSummary(CompilerState& state, const CallSummary& call, TallyCache& cache) {
  if (call.lines > kMaxRecordLines) WarnOverlongRecord(state.services, call.lines);
  if (call.lines == 0) return;
  TallyCall(state, call, cache);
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

  // The new text is read in parts on several threads where it is more than one part.
  TallyCache cache(state.users);
  LogScanOptions scanning;
  const auto start = static_cast<std::uint64_t>(offset);
  scanning.threads = size - start > scanning.partSize;
  CallSummary open = ScanActivityLog(
      log, start,
      [&](std::span<const CallSummary> calls) {
        for (const CallSummary& call : calls) TallyCallSummary(state, call, cache);
      },
      scanning);

  std::uint64_t newOffset = log.Size();
  log.Close();
  state.pendingMarker =
      std::make_unique<OutputFile>(services.files, kMarkerFileName, Durability::kSynced);
  state.pendingMarker->Write(std::to_string(newOffset) + "\r\n");
  state.pendingMarker->Finish();

  TallyCallSummary(state, open, cache);
}

void CommitMarker(CompilerState& state) {
  if (!state.pendingMarker) return;
  state.pendingMarker->Commit();
  state.pendingMarker.reset();
}

}  // namespace zentary
