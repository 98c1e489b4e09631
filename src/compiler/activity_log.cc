#include "compiler/activity_log.h"

#include <optional>
#include <string>

#include "compiler/tally.h"
#include "platform/input_file.h"
#include "platform/text_reader.h"
#include "shared/error_log.h"
#include "text/line_ends.h"

namespace zentary {

std::int64_t ReadResumeOffset(Services& services) {
  std::unique_ptr<InputFile> opened = OpenOrdinaryFile(services.files, kMarkerFileName);
  if (!opened) return 0;
  InputFile& file = *opened;
  TextReader text(file, 4096);
  std::int64_t offset = text.ReadNumber();
  file.Close();
  return offset;
}

namespace {

// True when every byte of [from, end) of the log is a Ctrl-Z, as DOS editors pad a file.
bool OnlyCtrlZ(InputFile& log, std::uint64_t from, std::uint64_t end) {
  char block[4096];
  while (from < end) {
    const std::size_t got = log.ReadAt(block, sizeof block, from);
    if (got == 0) return true;  // the log was cut meanwhile: nothing more stands there
    for (std::size_t i = 0; i < got; ++i) {
      if (block[i] != kCtrlZ) return false;
    }
    from += got;
  }
  return true;
}

// Says once that the text of `log` after the Ctrl-Z at `ctrlZ` was not read, unless it holds
// nothing but further Ctrl-Z bytes.
void ReportTextAfterCtrlZ(Services& services, InputFile& log, std::uint64_t ctrlZ,
                          std::uint64_t size) {
  if (ctrlZ >= size || OnlyCtrlZ(log, ctrlZ + 1, size)) return;
  ReportError(services, "Ctrl-Z at offset " + std::to_string(ctrlZ) + " in " + log.name() + ": " +
                            std::to_string(size - ctrlZ - 1) + " bytes after it not read.");
}

}  // namespace

std::optional<std::uint64_t> CompileLog(CompilerState& state, const std::string& logName,
                                        std::int64_t offset) {
  std::unique_ptr<InputFile> log = OpenOrdinaryFile(state.services.files, logName);
  if (!log) {
    ReportMissingLog(state.services, logName);
    return std::nullopt;
  }
  return CompileOpenedLog(state, *log, offset);
}

void ReportMissingLog(Services& services, const std::string& logName) {
  ReportError(services, logName + " not found!");
}

std::optional<std::uint64_t> LogReadBefore(const CompilerState& state, InputFile& log) {
  const std::optional<FileIdentity> identity = log.Identity();
  if (!identity) return std::nullopt;
  for (const CompilerState::LogRead& read : state.logsRead) {
    if (read.identity == *identity) return read.offset;
  }
  return std::nullopt;
}

std::uint64_t CompileOpenedLog(CompilerState& state, InputFile& log, std::int64_t offset) {
  Services& services = state.services;
  // Only the text there is now is read, and its end is the new resume offset: what the board
  // appends meanwhile is left whole for the next run.
  const std::uint64_t size = log.Size();
  log.EndReadingAt(size);
  // A log smaller than the offset was truncated or replaced; a negative offset is no offset.
  if (offset < 0 || size < static_cast<std::uint64_t>(offset)) offset = 0;

  // The new text is read in parts on several threads where it is more than one part.
  LogReadingOptions reading;
  const auto start = static_cast<std::uint64_t>(offset);
  if (size - start > reading.partSize) reading.threads = &services.threads;
  state.compiledCalls.StartLog(log.name());
  const std::uint64_t ctrlZ = TallyLogText(state, log, start, reading);
  ReportTextAfterCtrlZ(services, log, ctrlZ, size);

  if (const std::optional<FileIdentity> identity = log.Identity()) {
    state.logsRead.push_back({*identity, size});
  }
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

}  // namespace zentary
