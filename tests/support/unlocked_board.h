#pragma once
// A board that no lock holds, as for a program that took none: a save confirms nothing before
// its rename (as an empty BoardLock does).

#include "platform/services.h"
#include "shared/held_board.h"

namespace zentary::testing {

struct UnlockedBoard : HeldBoard {
  void ConfirmStillHeld(Services& /*services*/) const override {}
};

}  // namespace zentary::testing
