#pragma once
// What the four option screens share: the help lines, the entry screen set-up and the save
// on Ctrl-Enter.

#include "config/install_state.h"

namespace zentary {

// Clears the screen and writes the three help lines on rows 1 to 3 in yellow.
void OptionScreenHelp(InstallState& state);

// A new entry screen in the program's attribute set that beeps on every invalid key or entry.
EntryScreen NewOptionEntryScreen(const InstallState& state);

// Runs the entry screen, refusing a list name or extension that would make a list file
// replace a file of the board (with the reason on row 4); when it is left with Ctrl-Enter,
// writes the whole options file.
void RunOptionScreen(InstallState& state, EntryScreen& entry);

}  // namespace zentary
