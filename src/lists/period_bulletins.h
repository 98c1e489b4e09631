#pragma once
// The bulletins Zentary.PER asks for: a single list of a period (today, this week, this month)
// in the house layout, titled with the period ("TOP 10 CALLERS THIS WEEK"), and the last
// callers, newest first with what each call did; plain and in colour, as the other lists.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lists/list_targets.h"
#include "lists/period_requests.h"
#include "platform/services.h"
#include "shared/history.h"
#include "shared/options.h"
#include "shared/user_table.h"

namespace zentary {

// The words of a period in a bulletin's title: "TODAY", "THIS WEEK", "THIS MONTH".
const char* PeriodTitle(Period period);

// The file names of the bulletins, plain and in colour (`enabledOnly` as for ListFiles).
std::vector<std::string> PeriodBulletinFiles(const OptionsRecord& options,
                                             const std::vector<PeriodBulletin>& bulletins,
                                             bool enabledOnly);

// What the bulletins are made of: the history, the table as compiled, the point weights and
// the options of the lists.
struct PeriodSource {
  const History& history;
  const UserTable& users;
  const std::array<std::int32_t, kCategoryCount>& weights;
  const OptionsRecord& options;
};

// True when a bulletin file is missing, not newer than Zentary.OPT or Zentary.PER (or, for a
// template's bulletin, its template), or was written on another day than `today` (a day
// number of the local time), so that a period's bulletin follows the calendar also when no
// call comes.
bool PeriodBulletinsAreDue(FileSystem& files, const OptionsRecord& options,
                           const std::vector<PeriodBulletin>& bulletins, int today);

// Writes the bulletins from `source` as of day `today`, each file through `targets` (so a
// bulletin that would replace a file of the board is reported and skipped).
void WritePeriodBulletins(ListTargets& targets, const PeriodSource& source,
                          const std::vector<PeriodBulletin>& bulletins, int today);

}  // namespace zentary
