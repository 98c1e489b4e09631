#pragma once
// The board's figures at a glance: the totals of the data file, every user's counts, points
// and places, and the leaders of each enabled list, ranked by the list writers' own ranking so
// that they are exactly the list files' first places. Texts are code page 437.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/services.h"
#include "shared/options.h"
#include "view/board_history.h"

namespace zentary {

// The most leaders the summary shows of one list.
inline constexpr int kMaxLeaders = 10;

// One user of the table as the figures show it.
struct UserFigures {
  std::string name;  // as the lists show it (see ShownName)
  std::uint16_t userNumber = 0;
  std::array<std::uint16_t, kCategoryCount> counts{};
  std::int32_t points = 0;
  bool include = false;
  // The user's place on each list (by ListId), 0 where the list does not show the user.
  std::array<int, kListCount> places{};
};

// A place at the top of a list.
struct Leader {
  int place = 0;
  std::string name;
  std::int32_t amount = 0;
};

struct ListLeaders {
  int id = 0;
  std::vector<Leader> leaders;  // places 1 to at most kMaxLeaders
};

struct BoardStats {
  std::string boardName;  // trimmed, control characters blanked
  // False when the data file is missing or may not be read: zentary has not run yet.
  bool hasData = false;
  // The data file's modification time, the end of the last run that wrote it, local time;
  // none when the file's time cannot be told (one far in the future).
  std::optional<DateTime> lastRun;
  int utcOffsetMinutes = 0;
  std::array<std::int32_t, kCategoryCount> weights{};
  // The totals of the whole table, users left out of the lists included.
  std::uint64_t userCount = 0;
  std::array<std::uint64_t, kCategoryCount> totals{};
  // The enabled lists of the table's users, in ListId order: the seven activities, then the
  // best, worst and all users (the newest users come from the board's user file instead).
  std::vector<int> rankedLists;
  // The enabled activity lists and then the best users, each with its first places; a list
  // whose file shows no users (Columns other than 2 or 3) is not among them, and gives no user
  // a place.
  std::vector<ListLeaders> leaders;
  std::vector<UserFigures> users;  // in table order
  // The board over time, from the history beside the data file, as of the clock's day.
  HistoryFigures history;
};

// A name as the lists show it: without the blanks around it, every control character a blank.
std::string ShownName(std::string_view name);

// The figures of the data file `dataFile` under `options`. The users are taken in the order
// zentary ranks them (the data file's, sorted by calls first when it is not). A missing data
// file, or one this user may not read, gives hasData false; a file that is not whole records
// is the run-time error report, as in every program.
BoardStats GatherBoardStats(Services& services, const OptionsRecord& options,
                            const std::string& dataFile);

}  // namespace zentary
