#include "config/menu_entries.h"

namespace zentary {

// Main menu entry "List user records on printer": not built yet; the menu is drawn again.
void PrintUserListing(InstallState&) {}

}  // namespace zentary
