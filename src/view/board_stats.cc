#include "view/board_stats.h"

#include <algorithm>

#include "lists/ranking.h"
#include "lists/single_list.h"
#include "platform/input_file.h"
#include "platform/run_error.h"
#include "shared/calendar.h"
#include "shared/user_sorts.h"
#include "shared/user_table.h"
#include "text/text.h"

namespace zentary {

namespace {

// Loads the data file into `table`: false when it is missing or this user may not open it;
// any other failure (a part record) is the run-time error report.
bool LoadDataFile(Services& services, const std::string& dataFile, UserTable& table) {
  if (!OrdinaryFileExists(services.files, dataFile)) return false;
  try {
    LoadUserTable(services, table, dataFile);
  } catch (const RunError& error) {
    if (error.code() == kAccessDenied) return false;
    throw;
  }
  return true;
}

void SetLastRun(FileSystem& files, const std::string& dataFile, BoardStats& stats) {
  std::int64_t nanoseconds = 0;
  if (files.ModifiedTime(files.Resolve(dataFile), &nanoseconds) != 0) return;
  // Whole seconds, rounded down also before 1970.
  std::int64_t seconds = nanoseconds / 1000000000;
  if (nanoseconds % 1000000000 < 0) --seconds;
  stats.lastRun = LocalTimeAt(seconds, &stats.utcOffsetMinutes);
}

// The figures over time of the history beside `dataFile`; a history that cannot be read is
// said on standard error and shown as none.
HistoryFigures HistoryOf(Services& services, const OptionsRecord& options, const UserTable& table,
                         const std::string& dataFile, const std::vector<ListLeaders>& leaders) {
  std::string problem;
  const History history = ReadHistoryForView(services, HistoryFileBeside(dataFile), &problem);
  if (!problem.empty())
    services.console.WriteError("zentview: " + problem + "; no history shown\n");
  int offset = 0;
  const int today = DayNumber(services.clock.NowWithOffset(&offset));
  std::vector<int> ids;
  for (const ListLeaders& list : leaders) ids.push_back(list.id);
  return GatherHistoryFigures(options, table, history, today, ids, kMaxLeaders);
}

}  // namespace

// Blanked first: DEL is no blank to TrimControls, but it is one once shown.
std::string ShownName(std::string_view name) { return TrimControls(BlankControls(name)); }

BoardStats GatherBoardStats(Services& services, const OptionsRecord& options,
                            const std::string& dataFile) {
  BoardStats stats;
  stats.boardName = ShownName(options.BoardName);
  stats.weights = PointWeightsOf(options);
  for (int id = 0; id < kListCount; ++id) {
    if (id != kNewestUsers && options.Lists[id].Number != 0) stats.rankedLists.push_back(id);
  }
  UserTable table;
  if (!LoadDataFile(services, dataFile, table)) {
    stats.history = GatherHistoryFigures(options, UserTable{}, History{},
                                         DayNumber(services.clock.Now()), {}, kMaxLeaders);
    return stats;
  }
  SortByCallsIfNeededQuietly(table);
  const RankSource source{table, stats.weights};
  stats.hasData = true;
  SetLastRun(services.files, dataFile, stats);

  const int userCount = table.UserCount();
  stats.userCount = static_cast<std::uint64_t>(userCount);
  stats.users.resize(static_cast<std::size_t>(userCount));
  for (int slot = 1; slot <= userCount; ++slot) {
    const UserStatRecord& user = table[slot];
    UserFigures& figures = stats.users[slot - 1];
    figures.name = ShownName(user.Name);
    figures.userNumber = user.UserNumber;
    for (int k = 0; k < kCategoryCount; ++k) {
      figures.counts[k] = CategoryCounter(user, k);
      stats.totals[k] += figures.counts[k];
    }
    figures.points = UserPoints(user, stats.weights);
    figures.include = user.Include;
  }

  for (int id : stats.rankedLists) {
    // A list whose file shows nobody gives nobody a place and has no leaders to show.
    if (!ListShowsUsers(options.Lists[id])) continue;
    RankTable ranked;
    RankUsers(source, id, options.Lists[id].Number, ranked);
    const int shown = ranked.EntryCount();
    for (int place = 1; place <= shown; ++place) {
      const int slot = ranked[place].Slot;
      if (slot > 0) stats.users[slot - 1].places[id] = place;
    }
    if (id >= kCategoryCount && id != kBestUsers) continue;
    ListLeaders& list = stats.leaders.emplace_back();
    list.id = id;
    for (int place = 1; place <= std::min(shown, kMaxLeaders); ++place) {
      const RankEntry& entry = ranked[place];
      list.leaders.push_back({place, ShownName(table[entry.Slot].Name), entry.Amount});
    }
  }
  stats.history = HistoryOf(services, options, table, dataFile, stats.leaders);
  return stats;
}

}  // namespace zentary
