#include "config/editing_lock.h"

#include "screen/lock_waiting_screen.h"

namespace zentary {

bool LockBoardForEditing(InstallState& state, BoardLock& lock) {
  LockWaiting waiting = WaitingOnScreen(
      state.screen, {kWaitingForLockText, "", "Press <ESC> to go back to the main menu."},
      kHelpAttr);
  LockState outcome = LockState::kHeld;
  lock = TakeBoardLock(state.services, waiting, &outcome);
  if (outcome == LockState::kTaken) return false;
  if (outcome == LockState::kUnsupported) state.LockUnsupported = true;
  LoadUserTable(state.services, state.users);
  return true;
}

}  // namespace zentary
