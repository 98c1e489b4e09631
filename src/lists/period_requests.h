#pragma once
// Zentary.PER, the optional text file that asks for the period bulletins: one line per
// bulletin, "BASENAME PERIOD LIST PLACES" (PERIOD and LIST the keywords of a period and a
// list in the catalogue, shared/catalogue.h: today, week, month; callers, ..., best_users),
// "BASENAME last CALLS" for the last callers, or "BASENAME template FILE" for a bulletin of
// the sysop's own design, drawn in FILE of the board's folder. Keywords are read in any case.
// Blank lines and lines that begin with ";" or "#" say nothing.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services.h"
#include "shared/options.h"
#include "shared/period_figures.h"

namespace zentary {

inline constexpr const char* kPeriodRequestsFileName = "Zentary.PER";

struct PeriodBulletin {
  std::string baseName;
  bool lastCalls = false;  // the last callers instead of a period list
  Period period = Period::kToday;
  int listId = 0;  // a ListId
  int places = 0;
  std::string templateFile{};  // the template's name instead of a list; empty for a list
};

// The most bulletins Zentary.PER may ask for; a line beyond them is reported, and it and the
// lines after it are left out.
inline constexpr std::size_t kPeriodRequestsLimit = 10000;

// What is wrong with `name` as the name of a bulletin of Zentary.PER, or nothing: it must be
// a DOS base name (BaseNameFault, shared/board_file_names.h), not the name of a list or triple
// list of the options (`listNames`, in capitals) and not one an earlier line took (`taken`, in
// capitals). Every kind of line names its bulletin so. The text reads after the name.
std::optional<std::string> BulletinNameFault(const std::string& name,
                                             const std::set<std::string>& taken,
                                             const std::set<std::string>& listNames);

// The bulletins the lines of `text` ask for, in their order, for a board of `options`. A line
// whose name breaks a rule of BulletinNameFault, or that asks for nothing known, is reported
// through the error log with its number and what is wrong, and left out.
std::vector<PeriodBulletin> ParsePeriodRequests(Services& services, const OptionsRecord& options,
                                                const std::string& text);

// The bulletins Zentary.PER asks for; none without the file.
std::vector<PeriodBulletin> ReadPeriodRequests(Services& services, const OptionsRecord& options);

}  // namespace zentary
