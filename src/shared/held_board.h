#pragma once
// What a program confirms right before the rename that commits a file of the board: that it
// still holds the board. The board lock (board/board_lock.h) is one; the records' savers take
// this, so that they need nothing of the lock's protocol.

#include "platform/services.h"

namespace zentary {

class HeldBoard {
 public:
  // Throws the run-time error of a board taken over when the program no longer holds it.
  virtual void ConfirmStillHeld(Services& services) const = 0;

 protected:
  HeldBoard() = default;
  HeldBoard(const HeldBoard&) = default;
  HeldBoard& operator=(const HeldBoard&) = default;
  ~HeldBoard() = default;
};

}  // namespace zentary
