#pragma once
// Waiting for a file lock on the full screen: the screen says why it waits, and Esc gives up.

#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "screen/screen.h"

namespace zentary {

// A wait without a time limit that, once the lock is found taken, clears the screen and
// shows `lines` centred from row 11 on in `attr`; pressing Esc gives up (other keys are
// dropped, the break key ends the program as anywhere).
LockWaiting WaitingOnScreen(Screen& screen, std::vector<std::string> lines, std::uint8_t attr);

}  // namespace zentary
