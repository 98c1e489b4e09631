/*
 * Prints the user listing on the printer held in the state.
 */
#include "config/menu_entries.h"
#include "config/printed_listing.h"

namespace zentary {

void PrintUserListing(InstallState& state) { PrintUserListingOn(state, state.printer); }

}  // namespace zentary
