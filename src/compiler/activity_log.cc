#include "compiler/activity_log.h"

#include <optional>
#include <string>

#include "compiler/tally.h"
#include "platform/input_file.h"
#include "platform/text_reader.h"
#include "shared/error_log.h"

namespace zentary {

std::string ActivityLogFullName(const OptionsRecord& options) {
  return options.ActivityLogPath +
         (options.ActivityLogName.empty() ? std::string("ACTIVITY.LOG") : options.ActivityLogName);
}

std::int64_t ReadResumeOffset(Services& services) {
  if (!OrdinaryFileExists(services.files, kMarkerFileName)) return 0;
  InputFile file(services.files, kMarkerFileName);
  TextReader text(file, 4096);
  std::int64_t offset = text.ReadNumber();
  file.Close();
  return offset;
}

std::optional<std::uint64_t> CompileLog(CompilerState& state, const std::string& logName,
                                       std::int64_t offset) {
  Services& services = state.services;
  if (!OrdinaryFileExists(services.files, logName)) {
    ReportError(services, logName + " not found!");
    return std::nullopt;
  }

  // Only the text there is now is read, and its end is the new resume offset: what the board
  // appends meanwhile is left whole for the next run.
  InputFile log(services.files, logName);
  const std::uint64_t size = log.Size();
  log.EndReadingAt(size);
  // A log smaller than the offset was truncated or replaced; a negative offset is no offset.
  if (offset < 0 || size < static_cast<std::uint64_t>(offset)) offset = 0;

  // The new text is read in parts on several threads where it is more than one part.
  LogReadingOptions reading;
  const auto start = static_cast<std::uint64_t>(offset);
  if (size - start > reading.partSize) reading.threads = &services.threads;
  TallyLogText(state, log, start, reading);

  log.Close();
  return size;
}

void CompileActivityLog(CompilerState& state) {
  Services& services = state.services;
  std::int64_t offset = ReadResumeOffset(services);
  std::optional<std::uint64_t> newOffset =
      CompileLog(state, ActivityLogFullName(state.options), offset);
  if (!newOffset) return;
  state.pendingMarker =
      std::make_unique<OutputFile>(services, kMarkerFileName, Durability::kSynced);
  state.pendingMarker->Write(std::to_string(*newOffset) + "\r\n");
  state.pendingMarker->Finish();
}

void CommitMarker(CompilerState& state) {
  // The further logs' marker follows the main one at once: a failure between the two renames
  // makes the next run count the further logs' new calls again, as the window between the data
  // file and Zentary.SIZ does for the main log.
  for (std::unique_ptr<OutputFile>* pending : {&state.pendingMarker, &state.pendingFurtherMarker}) {
    if (!*pending) continue;
    (*pending)->Commit();
    pending->reset();
  }
}

}  // namespace zentary
