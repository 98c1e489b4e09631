#include "config/editing_lock.h"

#include "screen/lock_waiting_screen.h"
#include "shared/board_commit.h"

namespace zentary {

bool LockBoardForEditing(InstallState& state, BoardLock& lock) {
  LockWaiting waiting = WaitingOnScreen(
      state.screen, {kWaitingForLockText, "", "Press <ESC> to go back to the main menu."},
      kHelpAttr);
  LockState outcome = LockState::kHeld;
  lock = TakeBoardLock(state.services, waiting, &outcome);
  if (outcome == LockState::kTaken) return false;
  if (outcome == LockState::kUnsupported) state.LockUnsupported = true;
  // A commit that a stopped zentary left is settled before the data file is read.
  SettlePendingCommit(state.services);
  LoadUserTable(state.services, state.users);
  lock.NoteDataFileRead(state.services);
  return true;
}

}  // namespace zentary
