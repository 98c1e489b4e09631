#include "config/menu_entries.h"

namespace zentary {

// Main menu entry "Edit user records": not built yet; the menu is drawn again.
void UserRecordEditor(InstallState&) {}

}  // namespace zentary
