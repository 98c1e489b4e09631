#pragma once
// The main menu of zentinst and the loop around it.

#include <string>
#include <vector>

#include "config/install_state.h"

namespace zentary {

// The nine item texts of the main menu, leading blanks included.
const std::vector<std::string>& MainMenuItems();

// Shows the menu headings and the pick list with the highlight on MenuChoice; MenuChoice
// takes the entry highlighted at the end. Returns the entry chosen with Enter or a letter, or
// 0 after Esc. A pick list that cannot be opened ends the program (HaltProgram, exit code 0).
int RunMainMenu(InstallState& state);

// Runs the screen of a menu entry (1 to 9).
void RunMenuEntry(InstallState& state, int entry);

// Clears the screen, writes the program's heading, runs the menu and the chosen entry, until
// the quit question is answered yes.
void MainLoop(InstallState& state);

}  // namespace zentary
