#include "view/board_history.h"

#include <algorithm>
#include <memory>

#include "lists/ranking.h"
#include "platform/input_file.h"
#include "platform/run_error.h"
#include "shared/calendar.h"
#include "text/text.h"

namespace zentary {

namespace {

// Blanking comes first so that a code 127 at either end becomes a blank and is trimmed too;
// TrimControls alone would keep it.
std::string Shown(std::string_view name) { return TrimControls(BlankControls(name)); }

}  // namespace

std::string HistoryFileBeside(const std::string& dataFile) {
  const std::size_t slash = dataFile.find_last_of("/\\");
  // The slash stays with the folder; a bare file name gives the history file name alone.
  return (slash == std::string::npos ? std::string() : dataFile.substr(0, slash + 1)) +
         kHistoryFileName;
}

History ReadHistoryForView(Services& services, const std::string& historyFile,
                           std::string* problem) {
  problem->clear();
  try {
    HistoryFile read = ReadHistoryFile(services.files, historyFile);
    if (read.state == HistoryFile::State::kDamaged) {
      *problem = historyFile + " is damaged or no history file";
    }
    return std::move(read.history);
  } catch (const RunError& error) {
    *problem = error.what();
    return {};
  }
}

HistoryFigures GatherHistoryFigures(const OptionsRecord& options, const UserTable& table,
                                    const History& history, int today,
                                    const std::vector<int>& listIds, int leaderCount) {
  HistoryFigures figures;
  const std::array<std::int32_t, kCategoryCount> weights = PointWeightsOf(options);
  for (int p = 0; p < kPeriodCount; ++p) {
    PeriodFigures& period = figures.periods[p];
    period.period = kPeriodRows[p].id;
    const DayRange days = PeriodDays(period.period, today);
    period.since = DateOfDay(days.first);
    const UserTable counts = PeriodTable(history, table, days);
    for (int slot = 1; slot <= counts.UserCount(); ++slot) {
      if (!counts[slot].Include) continue;
      for (int k = 0; k < kCategoryCount; ++k) period.totals[k] += CategoryCounter(counts[slot], k);
    }
    for (int id : listIds) {
      RankTable ranked;
      RankUsers(RankSource{counts, weights}, id, leaderCount, ranked);
      PeriodLeaders& list = period.lists.emplace_back();
      list.id = id;
      for (int place = 1; place <= ranked.EntryCount(); ++place) {
        const UserStatRecord& user = counts[ranked[place].Slot];
        list.leaders.push_back({Shown(user.Name), user.UserNumber, ranked[place].Amount});
      }
    }
  }
  const Participants participants(table);
  figures.days = RecentDays(history, participants, today);
  figures.hours = CallsByHour(history, participants, today);
  for (LastCall& call : LastCallsShown(history, participants, kLastCallsKept)) {
    std::string name = Shown(call.name);
    figures.lastCalls.push_back({std::move(call), std::move(name)});
  }
  return figures;
}

}  // namespace zentary
