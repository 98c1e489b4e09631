#pragma once
// The printed listing of the users' totals: 30 users to a page under a heading line, the
// printer's readiness tested before the listing and before every page.

#include <string>

#include "config/install_state.h"
#include "platform/printer.h"

namespace zentary {

inline constexpr int kListingUsersPerPage = 30;

// The heading line of a page, 71 characters, without its line end.
std::string ListingHeadingLine();

// The line of one user, 65 characters, without its line end: the name blank-filled to 20
// (control characters shown as blanks), " Y " or " N " for Include, then the seven counters
// right-aligned in 6 columns each.
std::string ListingUserLine(const UserStatRecord& user);

// True when the printer's status is exactly 0x90: not busy and selected, every other bit
// clear.
bool PrinterReady(Printer& printer);

// Returns when the printer is ready. While it is not: sounds the alarm once, writes
// "Printer is not ready! (Ctrl-Break to Exit)" at column 1 of row 24 and tests again and
// again; the break key (BreakRequest) ends the wait and the program, other keys are dropped.
void WaitForPrinter(InstallState& state, Printer& printer);

// Prints slots 1 to UserCount() in their order in memory: the first page without a form feed
// before it, every later page after one; a form feed and a line end close the listing, which
// is then ended as one print job. A failed write is the run-time error report.
void PrintUserListingOn(InstallState& state, Printer& printer);

}  // namespace zentary
