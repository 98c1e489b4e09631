#pragma once
// The user record editor: a picker of the user names and a record screen that corrects one
// user's counters and Include flag, paged through the users in name order. Changes stay in
// memory until the operator confirms the save at the end.

#include "config/install_state.h"

namespace zentary {

struct PickedUser {
  int slot = 0;               // the chosen slot
  bool PickAbandoned = true;  // the picker ended without a choice (Esc)
};

// The number of pick list columns for `items` users: 1 up to 20, 2 up to 40, else 3.
int PickUserColumns(int items);

// Sorts the users by name, then offers slots first to last in a full-screen pick list with
// the highlight on the first; Enter or a letter chooses. A list that cannot be opened (no
// users) writes the bell and " Unable to run pick window!", waits for a key and ends the
// program (HaltProgram, exit code 0).
PickedUser PickUser(InstallState& state, int first, int last);

// Writes the record screen's four help lines from the cursor on, each ended.
void RecordScreenHelp(Screen& screen);

}  // namespace zentary
