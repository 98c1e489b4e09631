#include "compiler/run_commit.h"

#include "compiler/lists_due.h"
#include "compiler/report_files.h"
#include "shared/board_commit.h"

namespace zentary {

void CommitRun(CompilerState& state) {
  Services& services = state.services;
  Console& console = services.console;
  console.WriteLine("Writing updated user file.");
  // The calls count once the data file is in place; from then on the lists are due until the
  // last of them is written, also for the next run should this one stop before.
  const bool markedDue = state.ChangedFlag && MarkListsDue(services);
  {
    BoardCommit commit(services);
    try {
      const std::string bytes = EncodeUserTable(state.users, true);
      OutputFile data(services, kDataFileName, Durability::kSynced);
      data.Write(bytes);
      commit.SetDataFile(data, bytes);
      // The markers were written and flushed as the logs were read.
      for (std::unique_ptr<OutputFile>* marker :
           {&state.pendingMarker, &state.pendingFurtherMarker}) {
        if (*marker) commit.Add(**marker);
      }
      commit.Commit();
    } catch (const RunError&) {
      if (markedDue && !commit.DataInPlace()) ClearListsDue(services);  // nothing counts yet
      throw;
    }
    state.pendingMarker.reset();
    state.pendingFurtherMarker.reset();
  }

  const bool writeLists = state.ChangedFlag || state.flags.Lists || ReportFilesAreDue(state);
  if (writeLists) {
    console.WriteLine("Writing report files.");
    WriteReportFiles(state);
  }
  // The lists' directory once for all of them, the error log's and the record's removal; the
  // lists reach the disk before the record that they are due goes.
  services.directoryFlushes.FlushPending();
  if (writeLists) ClearListsDue(services);
}

}  // namespace zentary
