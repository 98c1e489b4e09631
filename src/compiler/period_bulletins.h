#pragma once
// The bulletins Zentary.PER asks for: a single list of a period (today, this week, this month)
// in the house layout, titled with the period ("TOP 10 CALLERS THIS WEEK"), and the last
// callers, newest first with what each call did; plain and in colour, as the other lists.

#include <string>
#include <vector>

#include "compiler/compiler_state.h"
#include "compiler/period_requests.h"

namespace zentary {

// The words of a period in a bulletin's title: "TODAY", "THIS WEEK", "THIS MONTH".
const char* PeriodTitle(Period period);

// The file names of the bulletins, plain and in colour (`enabledOnly` as for ListFiles).
std::vector<std::string> PeriodBulletinFiles(const OptionsRecord& options,
                                             const std::vector<PeriodBulletin>& bulletins,
                                             bool enabledOnly);

// True when a bulletin file is missing, not newer than Zentary.OPT or Zentary.PER (or, for a
// template's bulletin, its template), or was written on another day than `today` (a day
// number of the local time), so that a period's bulletin follows the calendar also when no
// call comes.
bool PeriodBulletinsAreDue(CompilerState& state, const std::vector<PeriodBulletin>& bulletins,
                           int today);

// Writes the bulletins from the run's history as of day `today`.
void WritePeriodBulletins(CompilerState& state, const std::vector<PeriodBulletin>& bulletins,
                          int today);

}  // namespace zentary
