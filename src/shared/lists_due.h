#pragma once
// The record that the lists are due: Zentary.LST stands while a run that compiled calls has
// not written every list yet. It is put in place before the data file, which makes the calls
// count, and removed once the last list is written, so that a run that fails or is killed in
// between leaves it for the next run, which then writes the lists also without new calls.
// zentinst puts it in place before it saves a changed table (the editor's save, the purge), so
// that the next run writes every list from the new table, also without new calls.

#include "platform/services.h"

namespace zentary {

inline constexpr const char* kListsDueFileName = "Zentary.LST";

// Puts Zentary.LST in place, flushed, unless it stands already; true when it was put there now.
// A failure is the run-time error report.
bool MarkListsDue(Services& services);

// True while Zentary.LST stands.
bool ListsMarkedDue(Services& services);

// Removes Zentary.LST after the last list is written. A file that cannot be removed stays: the
// next run writes the lists once more, which does no harm.
void ClearListsDue(Services& services);

}  // namespace zentary
