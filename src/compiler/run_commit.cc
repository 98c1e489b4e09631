#include "compiler/run_commit.h"

#include "compiler/lists_due.h"
#include "compiler/report_files.h"
#include "compiler/run_history.h"
#include "lists/period_bulletins.h"
#include "shared/board_commit.h"
#include "shared/calendar.h"

namespace zentary {

namespace {

// The day of the clock's local time now.
int Today(Services& services) {
  int offset = 0;
  return DayNumber(services.clock.NowWithOffset(&offset));
}

}  // namespace

void CommitRun(CompilerState& state, const UserTable& loaded,
               const std::vector<PeriodBulletin>& bulletins, const BoardLock& lock) {
  Services& services = state.services;
  Console& console = services.console;
  console.WriteLine("Writing updated user file.");
  // A run that lost the board while it compiled does not even mark the lists due.
  lock.ConfirmStillHeld(services);
  // The calls count once the data file is in place; from then on the lists are due until the
  // last of them is written, also for the next run should this one stop before.
  const bool markedDue = state.ChangedFlag && MarkListsDue(services);
  {
    BoardCommit commit(services, lock);
    try {
      const std::string bytes = EncodeUserTable(state.users, true);
      OutputFile data(services, kDataFileName, Durability::kSynced);
      data.Write(bytes);
      commit.SetDataFile(data, bytes);
      // The markers were written and flushed as the logs were read; the history takes the run
      // that compiled calls.
      if (state.ChangedFlag) PrepareHistory(state, loaded);
      for (std::unique_ptr<OutputFile>* pending :
           {&state.pendingMarker, &state.pendingFurtherMarker, &state.pendingHistory}) {
        if (*pending) commit.Add(**pending);
      }
      commit.Commit();
    } catch (const RunError&) {
      if (markedDue && !commit.DataInPlace()) ClearListsDue(services);  // nothing counts yet
      throw;
    }
    state.pendingMarker.reset();
    state.pendingFurtherMarker.reset();
    state.pendingHistory.reset();
  }

  const bool writeLists = state.ChangedFlag || state.flags.Lists || ReportFilesAreDue(state);
  if (writeLists) {
    console.WriteLine("Writing report files.");
    WriteReportFiles(state);
  }
  if (!bulletins.empty()) {
    const int today = Today(services);
    if (writeLists || PeriodBulletinsAreDue(services.files, state.options, bulletins, today)) {
      const PeriodSource source{RunHistory(state), state.users, state.PointWeights, state.options};
      WritePeriodBulletins(RunListTargets(state), source, bulletins, today);
    }
  }
  // The lists' directory once for all of them, the error log's and the record's removal; the
  // lists reach the disk before the record that they are due goes.
  services.directoryFlushes.FlushPending();
  if (writeLists) ClearListsDue(services);
}

}  // namespace zentary
