#pragma once
// The catalogue: every single list, counted activity, triple list and period of the system,
// each one row holding everything that names it. Every table of names, keys, labels and
// defaults elsewhere reads from these rows; the checks at the end make a missing row or a
// missing piece of one fail to compile.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zentary {

// The eleven single lists, in the order of the options file, the screens and the output.
enum ListId : int {
  kCallers = 0,
  kPosters,
  kUploaders,
  kDownloaders,
  kDoorUsers,
  kCarrierDroppers,
  kSecurityViolators,
  kNewestUsers,
  kBestUsers,
  kWorstUsers,
  kAllUsers,
  kListIdEnd,  // no list: one past the last, which a new list goes before
};

struct ListRow {
  ListId id;
  const char* title;              // in the list files ("CALLERS")
  const char* heading;            // its value column ("CALLS")
  const char* jsonKey;            // in stats.json ("callers")
  const char* label;              // on zentinst's screens, at most 15 characters
  const char* defaultFileName;    // the base name of a new installation
  const char* defaultFileName20;  // in the release 1.x options, extension included
  std::uint16_t defaultNumber;
  std::uint16_t defaultNumber20;
  const char* periodKeyword = nullptr;  // its LIST word in Zentary.PER; none: no bulletin
};

inline constexpr ListRow kListRows[] = {
    {.id = kCallers,
     .title = "CALLERS",
     .heading = "CALLS",
     .jsonKey = "callers",
     .label = "Calls",
     .defaultFileName = "ZentyCAL",
     .defaultFileName20 = "ZentaCAL.ASC",
     .defaultNumber = 30,
     .defaultNumber20 = 30,
     .periodKeyword = "CALLERS"},
    {.id = kPosters,
     .title = "POSTERS",
     .heading = "MESSAGES",
     .jsonKey = "posters",
     .label = "Messages",
     .defaultFileName = "ZentyMES",
     .defaultFileName20 = "ZentaMES.ASC",
     .defaultNumber = 30,
     .defaultNumber20 = 30,
     .periodKeyword = "POSTERS"},
    {.id = kUploaders,
     .title = "UPLOADERS",
     .heading = "FILES",
     .jsonKey = "uploaders",
     .label = "Uploads",
     .defaultFileName = "ZentyUPL",
     .defaultFileName20 = "ZentaUPL.ASC",
     .defaultNumber = 30,
     .defaultNumber20 = 30,
     .periodKeyword = "UPLOADERS"},
    {.id = kDownloaders,
     .title = "DOWNLOADERS",
     .heading = "FILES",
     .jsonKey = "downloaders",
     .label = "Downloads",
     .defaultFileName = "ZentyDNL",
     .defaultFileName20 = "ZentaDNL.ASC",
     .defaultNumber = 30,
     .defaultNumber20 = 30,
     .periodKeyword = "DOWNLOADERS"},
    {.id = kDoorUsers,
     .title = "DOOR USERS",
     .heading = "DOORS OPENED",
     .jsonKey = "door_users",
     .label = "Doors opened",
     .defaultFileName = "ZentyDOR",
     .defaultFileName20 = "ZentaDOR.ASC",
     .defaultNumber = 30,
     .defaultNumber20 = 30,
     .periodKeyword = "DOOR_USERS"},
    {.id = kCarrierDroppers,
     .title = "CARRIER DROPPERS",
     .heading = "DROPS",
     .jsonKey = "carrier_droppers",
     .label = "Carrier drops",
     .defaultFileName = "ZentyDRP",
     .defaultFileName20 = "ZentaDRP.ASC",
     .defaultNumber = 30,
     .defaultNumber20 = 30,
     .periodKeyword = "CARRIER_DROPPERS"},
    {.id = kSecurityViolators,
     .title = "SECURITY VIOLATORS",
     .heading = "VIOLATIONS",
     .jsonKey = "security_violators",
     .label = "Security errors",
     .defaultFileName = "ZentySEC",
     .defaultFileName20 = "ZentaSEC.ASC",
     .defaultNumber = 30,
     .defaultNumber20 = 30,
     .periodKeyword = "SECURITY_VIOLATORS"},
    {.id = kNewestUsers,
     .title = "NEWEST USERS",
     .heading = "CALLS",
     .jsonKey = "newest_users",
     .label = "Newest users",
     .defaultFileName = "ZentyNEW",
     .defaultFileName20 = "ZentaNEW.ASC",
     .defaultNumber = 30,
     .defaultNumber20 = 30},
    {.id = kBestUsers,
     .title = "BEST USERS",
     .heading = "POINTS",
     .jsonKey = "best_users",
     .label = "Top users",
     .defaultFileName = "ZentyTOP",
     .defaultFileName20 = "ZentaTOP.ASC",
     .defaultNumber = 30,
     .defaultNumber20 = 30,
     .periodKeyword = "BEST_USERS"},
    {.id = kWorstUsers,
     .title = "WORST USERS",
     .heading = "POINTS",
     .jsonKey = "worst_users",
     .label = "Bottom users",
     .defaultFileName = "ZentyBOT",
     .defaultFileName20 = "ZentaBOT.ASC",
     .defaultNumber = 30,
     .defaultNumber20 = 30},
    {.id = kAllUsers,
     .title = "USERS",
     .heading = "POINTS",
     .jsonKey = "all_users",
     .label = "All users",
     .defaultFileName = "ZentyALL",
     .defaultFileName20 = "ZentaALL.ASC",
     .defaultNumber = 1500,
     .defaultNumber20 = 1000},
};
inline constexpr int kListCount = static_cast<int>(std::size(kListRows));

// The counted activities, one per list that ranks it (lists 0 to 6): each user's counts, the
// point weights and the totals go in this order.
struct CategoryRow {
  ListId list;                 // the list that ranks it; also its index
  const char* jsonKey;         // in stats.json ("calls")
  const char* totalLabel;      // in the summary's totals ("Calls")
  const char* legendLabel;     // in the points legend of the list files ("Calls")
  std::int16_t defaultPoints;  // the Points option of its list in a new installation
};

inline constexpr CategoryRow kCategoryRows[] = {
    {kCallers, "calls", "Calls", "Calls", 1},
    {kPosters, "messages", "Messages", "Messages", 3},
    {kUploaders, "uploads", "Uploads", "Uploads", 20},
    {kDownloaders, "downloads", "Downloads", "Downloads", -5},
    {kDoorUsers, "doors_opened", "Doors opened", "Doors", 2},
    {kCarrierDroppers, "carrier_drops", "Carrier drops", "Carrier drops", -2},
    {kSecurityViolators, "security_violations", "Security violations", "Security violations", -4},
};
inline constexpr int kCategoryCount = static_cast<int>(std::size(kCategoryRows));

// The triple lists: three single lists side by side, each a ListId (zentinst offers 0 to 9).
struct TripleRow {
  std::array<std::int8_t, 3> defaultCategories;
  const char* defaultFileName;    // the base name of a new installation
  const char* defaultFileName20;  // in the release 1.x options, extension included
};

inline constexpr TripleRow kTripleRows[] = {
    {{kCallers, kUploaders, kDownloaders}, "ZentyTR1", "ZentaTR1.ASC"},
    {{kPosters, kDoorUsers, kBestUsers}, "ZentyTR2", "ZentaTR2.ASC"},
    {{kCarrierDroppers, kSecurityViolators, kWorstUsers}, "ZentyTR3", "ZentaTR3.ASC"},
};
inline constexpr int kTripleCount = static_cast<int>(std::size(kTripleRows));

// The first and last day (day numbers) of a period.
struct DayRange {
  int first = 0;
  int last = 0;
  bool Holds(int day) const { return day >= first && day <= last; }
};

// The spans of the periods around day `today`: the day itself, its week from Monday to
// Sunday, its calendar month.
DayRange DayItself(int today);
DayRange WeekOfDay(int today);
DayRange MonthOfDay(int today);

// The periods the history is told over, in the order of stats.json.
// kEnd is no period: one past the last, which a new period goes before.
enum class Period { kToday, kWeek, kMonth, kEnd };

struct PeriodRow {
  Period id;
  const char* keyword;          // its PERIOD word in Zentary.PER
  const char* title;            // in a bulletin's title ("TOP 10 CALLERS THIS WEEK")
  const char* jsonKey;          // in stats.json's "periods", and the summary section's id
  const char* heading;          // the summary section's heading
  bool inSummary;               // whether the summary page shows it
  DayRange (&days)(int today);  // a reference: a row without its span does not compile
};

inline constexpr PeriodRow kPeriodRows[] = {
    {.id = Period::kToday,
     .keyword = "TODAY",
     .title = "TODAY",
     .jsonKey = "today",
     .heading = "Today",
     .inSummary = false,
     .days = DayItself},
    {.id = Period::kWeek,
     .keyword = "WEEK",
     .title = "THIS WEEK",
     .jsonKey = "week",
     .heading = "This week",
     .inSummary = true,
     .days = WeekOfDay},
    {.id = Period::kMonth,
     .keyword = "MONTH",
     .title = "THIS MONTH",
     .jsonKey = "month",
     .heading = "This month",
     .inSummary = true,
     .days = MonthOfDay},
};
inline constexpr int kPeriodCount = static_cast<int>(std::size(kPeriodRows));

inline const PeriodRow& PeriodRowOf(Period period) { return kPeriodRows[static_cast<int>(period)]; }

// The checks: every row in its id's place, and every name of it given.
namespace catalogue_check {

constexpr bool Named(const char* text) { return text != nullptr && text[0] != '\0'; }

constexpr bool ListsInPlace() {
  for (int i = 0; i < kListCount; ++i) {
    const ListRow& row = kListRows[i];
    if (row.id != i || !Named(row.title) || !Named(row.heading) || !Named(row.jsonKey) ||
        !Named(row.label) || std::string_view(row.label).size() > 15 ||
        !Named(row.defaultFileName) || !Named(row.defaultFileName20) || row.defaultNumber == 0 ||
        row.defaultNumber20 == 0 || (row.periodKeyword != nullptr && !Named(row.periodKeyword))) {
      return false;
    }
  }
  return true;
}

constexpr bool CategoriesInPlace() {
  for (int k = 0; k < kCategoryCount; ++k) {
    const CategoryRow& row = kCategoryRows[k];
    if (row.list != k || !Named(row.jsonKey) || !Named(row.totalLabel) || !Named(row.legendLabel)) {
      return false;
    }
  }
  return true;
}

constexpr bool TriplesInPlace() {
  for (const TripleRow& row : kTripleRows) {
    if (!Named(row.defaultFileName) || !Named(row.defaultFileName20)) return false;
    for (std::int8_t id : row.defaultCategories) {
      if (id < 0 || id >= kAllUsers) return false;  // zentinst offers lists 0 to 9
    }
  }
  return true;
}

constexpr bool PeriodsInPlace() {
  for (int p = 0; p < kPeriodCount; ++p) {
    const PeriodRow& row = kPeriodRows[p];
    if (static_cast<int>(row.id) != p || !Named(row.keyword) || !Named(row.title) ||
        !Named(row.jsonKey) || !Named(row.heading)) {
      return false;
    }
  }
  return true;
}

}  // namespace catalogue_check

static_assert(kListCount == kListIdEnd, "every ListId needs its row in kListRows");
static_assert(catalogue_check::ListsInPlace(), "a list row is out of place or lacks a name");
static_assert(kCategoryCount == kSecurityViolators + 1,
              "every counted activity needs its row in kCategoryRows");
static_assert(catalogue_check::CategoriesInPlace(),
              "a category row is out of place or lacks a name");
static_assert(catalogue_check::TriplesInPlace(), "a triple row lacks a name or a category");
static_assert(kPeriodCount == static_cast<int>(Period::kEnd),
              "every Period needs its row in kPeriodRows");
static_assert(catalogue_check::PeriodsInPlace(), "a period row is out of place or lacks a name");

}  // namespace zentary
