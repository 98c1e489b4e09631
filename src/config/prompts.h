#pragma once
// The small screens that every part of zentinst shares.

#include <string>

#include "config/install_state.h"

namespace zentary {

inline constexpr const char* kInstallVersionText = "2.5";

// "Zentary - Zentary lists, version 2.5": the title at the start and at the end.
std::string TitleLine();

// Sounds the alarm, writes "Press ENTER to continue. " at column 29 of row 25 (the row cleared
// from there) and waits for any key, which is discarded.
void PressEnterPrompt(InstallState& state);

// Clears the screen and writes the title line and an empty line in yellow.
void ShowTitle(InstallState& state);

}  // namespace zentary
