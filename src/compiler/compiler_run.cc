#include "compiler/compiler_run.h"

#include <string>

#include "compiler/activity_log.h"
#include "compiler/compiler_state.h"
#include "compiler/further_logs.h"
#include "compiler/further_marker.h"
#include "compiler/lists_due.h"
#include "compiler/report_files.h"
#include "compiler/run_commit.h"
#include "compiler/run_history.h"
#include "lists/period_bulletins.h"
#include "lists/period_requests.h"
#include "lists/ranking.h"
#include "platform/system_words.h"
#include "shared/board_commit.h"
#include "shared/board_lock.h"
#include "shared/commit_record.h"
#include "shared/left_temporaries.h"
#include "shared/log_list.h"
#include "shared/program_arguments.h"
#include "shared/user_sorts.h"

namespace zentary {

namespace {

// Every file a run replaces but the error log, which zentinst writes without the lock.
std::vector<std::string> FilesARunWrites(const OptionsRecord& options,
                                         const std::vector<PeriodBulletin>& bulletins) {
  std::vector<std::string> files = {kDataFileName,    kMarkerFileName,   kFurtherMarkerFileName,
                                    kHistoryFileName, kListsDueFileName, kCommitRecordFileName};
  for (std::string& list : ListFiles(options, false)) files.push_back(std::move(list));
  for (std::string& list : PeriodBulletinFiles(options, bulletins, false)) {
    files.push_back(std::move(list));
  }
  return files;
}

}  // namespace

void RunCompiler(Services& services, const ZentaryFlags& flags) {
  // Held until the last file is in place, so that overlapping runs take turns.
  BoardLock lock = LockBoardWaitingOnConsole(services);
  // A commit that a stopped program left is finished or dropped before anything is read;
  // also without the lock, where the file system has none, as a run then goes on anyway.
  SettlePendingCommit(services);
  CompilerState state(services, flags);
  Console& console = services.console;
  LoadOptions(services, state.options);
  const std::vector<PeriodBulletin> bulletins = ReadPeriodRequests(services, state.options);
  if (lock.held()) {
    RemoveLeftTemporaries(services.files, FilesARunWrites(state.options, bulletins));
  }
  state.ChangedFlag = false;

  console.WriteLine();
  console.WriteLine(std::string("Zentary - version ") + kReleaseText);
  console.WriteLine();
  console.WriteLine("Ranked bulletin lists from the board's activity log.");
  console.WriteLine();

  state.PointWeights = PointWeightsOf(state.options);
  state.NewUserTemplate = UserStatRecord{};
  state.NewUserTemplate.Include = true;

  console.WriteLine("Reading user file.");
  LoadUserTable(services, state.users);
  lock.NoteDataFileRead(services);
  SortByCallsIfNeeded(console, state.users);
  const UserTable loaded = state.users;

  console.WriteLine("Reading activity log and compiling.");
  // A board with several nodes lists the further logs; a board without the list reads one.
  const std::optional<std::vector<std::string>> furtherLogs = ReadLogList(services);
  if (furtherLogs) state.furtherLogNames = *furtherLogs;
  if (furtherLogs) ShowLogBeingRead(console, ActivityLogFullName(state.options));
  CompileActivityLog(state);
  if (furtherLogs) CompileFurtherLogs(state, *furtherLogs);

  CommitRun(state, loaded, bulletins, lock);

  console.WriteLine();
  console.WriteLine("Zentary finished.");
  console.WriteLine();
}

int ZentaryMain(Services& services, int argc, const char* const* argv) {
  const std::string quietHelp =
      std::string("leave out each compiled call's line (for ") + UnattendedRunner() + ")";
  const ProgramUsage usage{
      "zentary",
      "Compiles the new part of the board's activity log into the callers' totals\n"
      "(Zentary.DAT) and writes the ranked bulletin lists. zentview shows the lists as\n"
      "callers see them, in a terminal or as web pages.",
      {{"--lists", nullptr, "write the lists even when no new call was compiled"},
       {"--quiet", "-q", quietHelp.c_str()}}};
  std::vector<std::string> given;
  if (auto exitCode = HandleProgramArguments(services.console, argc, argv, usage, &given)) {
    return *exitCode;
  }
  ZentaryFlags flags;
  for (const std::string& flag : given) {
    if (flag == "--lists") flags.Lists = true;
    if (flag == "--quiet") flags.Quiet = true;
  }
  return RunReportingErrors(services, [&] { RunCompiler(services, flags); });
}

}  // namespace zentary
