/*
 * Builds the two callbacks of a LockWaiting; both keep a reference to `screen`, which must outlive
 * them, while the lines move into the first.
 */
#include "screen/lock_waiting_screen.h"

#include "screen/keys.h"

namespace zentary {

LockWaiting WaitingOnScreen(Screen& screen, std::vector<std::string> lines, std::uint8_t attr) {
  LockWaiting waiting;
  waiting.started = [&screen, lines = std::move(lines), attr] {
    screen.ClearScreen();
    int row = 11;
    for (const std::string& line : lines) screen.WriteCentred(line, row++, attr);
    screen.Present();
  };
  waiting.giveUp = [&screen] {
    // Reads until no key waits, so keys typed before Esc cannot hide it.
    while (screen.KeyPressed()) {
      if (screen.ReadKey() == kKeyEscape) return true;
    }
    return false;
  };
  return waiting;
}

}  // namespace zentary
