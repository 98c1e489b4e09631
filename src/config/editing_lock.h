#pragma once
// The board lock of the screens that rewrite Zentary.DAT (the user editor and the purge).

#include "board/board_lock.h"
#include "config/install_state.h"

namespace zentary {

// Takes the board lock into `lock` and reads Zentary.DAT afresh into state.users, so that
// the table the screen shows and saves is never older than the file it replaces. While
// another program holds the lock the screen says so; Esc gives up, and then nothing is read
// (result false).
bool LockBoardForEditing(InstallState& state, BoardLock& lock);

}  // namespace zentary
