#include "config/menu_entries.h"

namespace zentary {

// Main menu entry "Purge deleted users": not built yet; the menu is drawn again.
void PurgeDeletedUsers(InstallState&) {}

}  // namespace zentary
