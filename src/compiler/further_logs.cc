#include "compiler/further_logs.h"

#include <set>

#include "compiler/activity_log.h"
#include "compiler/further_marker.h"
#include "platform/input_file.h"
#include "shared/log_list.h"

namespace zentary {

namespace {

std::int64_t StoredOffset(const std::vector<LogOffset>& stored, const std::string& key) {
  for (const LogOffset& entry : stored) {
    if (LogKey(entry.name) == key) return entry.offset;
  }
  return 0;
}

}  // namespace

void ShowLogBeingRead(Console& console, const std::string& fullName) {
  console.WriteLine("Activity log: " + fullName);
}

void CompileFurtherLogs(CompilerState& state, const std::vector<std::string>& listed) {
  Services& services = state.services;
  const std::vector<LogOffset> stored = ReadFurtherOffsets(services);
  std::vector<LogOffset> kept;
  std::set<std::string> seen{LogKey(ActivityLogFullName(state.options))};
  for (const std::string& name : listed) {
    const std::string key = LogKey(name);
    if (!seen.insert(key).second) {
      services.console.WriteLine("Listed twice, read once: " + name);
      continue;
    }
    const std::int64_t offset = StoredOffset(stored, key);
    std::unique_ptr<InputFile> log = OpenOrdinaryFile(services.files, name);
    // Another name of a log read before (./X, a link): its line takes the offset that reading
    // reached, so that it resumes there should the other name go from the list.
    const std::optional<std::uint64_t> readTo = log ? LogReadBefore(state, *log) : std::nullopt;
    if (readTo) {
      services.console.WriteLine("Listed twice, read once: " + name);
      kept.push_back({name, static_cast<std::int64_t>(*readTo)});
      continue;
    }
    ShowLogBeingRead(services.console, name);
    if (!log) {
      // A missing log keeps its offset, as the main log keeps Zentary.SIZ.
      ReportMissingLog(services, name);
      kept.push_back({name, offset});
      continue;
    }
    kept.push_back({name, static_cast<std::int64_t>(CompileOpenedLog(state, *log, offset))});
  }
  for (const LogOffset& entry : stored) {
    if (seen.insert(LogKey(entry.name)).second) kept.push_back(entry);
  }

  state.pendingFurtherMarker =
      std::make_unique<OutputFile>(services, kFurtherMarkerFileName, Durability::kSynced);
  state.pendingFurtherMarker->Write(FormatFurtherOffsets(kept));
  state.pendingFurtherMarker->Finish();
}

}  // namespace zentary
