#pragma once
// Zentary.PER, the optional text file that asks for the period bulletins: one line per
// bulletin, "BASENAME PERIOD LIST PLACES" (PERIOD and LIST the keywords of a period and a
// list in the catalogue, shared/catalogue.h: today, week, month; callers, ..., best_users), or
// "BASENAME last CALLS" for the last callers. Keywords are read in any case. Blank lines and
// lines that begin with ";" or "#" say nothing.

#include <string>
#include <vector>

#include "platform/services.h"
#include "shared/period_figures.h"

namespace zentary {

inline constexpr const char* kPeriodRequestsFileName = "Zentary.PER";

struct PeriodBulletin {
  std::string baseName;
  bool lastCalls = false;  // the last callers instead of a period list
  Period period = Period::kToday;
  int listId = 0;  // a ListId
  int places = 0;
};

// The bulletins the lines of `text` ask for, in their order. A line that asks for nothing
// known is reported through the error log with its number and left out.
std::vector<PeriodBulletin> ParsePeriodRequests(Services& services, const std::string& text);

// The bulletins Zentary.PER asks for; none without the file.
std::vector<PeriodBulletin> ReadPeriodRequests(Services& services);

}  // namespace zentary
