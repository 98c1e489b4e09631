#include "config/editing_lock.h"
#include "config/menu_entries.h"
#include "config/purge.h"
#include "screen/yes_no_prompt.h"

namespace zentary {

void PurgeDeletedUsers(InstallState& state) {
  Screen& screen = state.screen;
  screen.ClearScreen();
  screen.WriteLine("This function compares Zentary's data file with the Wildcat's");
  screen.WriteLine("user data file (USERFILE.DAT) and purges any users who have been");
  screen.WriteLine("deleted from the Wildcat user file.  You must run WCRepair after");
  screen.WriteLine("deleting users and before running this option in order for it to");
  screen.WriteLine("work.  (No harm will result otherwise.)");
  if (!YesNoPrompt(screen, "Is it OK to purge deleted users from the data file? ", 12, 1,
                   kQuestionAttr, 'N')) {
    return;
  }
  BoardLock lock;
  if (!LockBoardForEditing(state, lock)) return;
  PurgeAgainstBoardUserFile(state.services, state.options, state.users, lock);
}

}  // namespace zentary
