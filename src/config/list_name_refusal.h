#pragma once
// zentinst's refusal of a list name or extension that would make a list file replace a file
// of the board (Zentary.*, the board's user file, an activity log of the options or of
// Zentary.NOD), as BoardFiles (shared/board_file_names.h) judges it for zentary.

#include <string>

#include "config/install_state.h"
#include "screen/entry_screen.h"

namespace zentary {

// The reason `typed`, put in place of `bound` (a list's file name or an extension of
// state.options), is refused: the first list file that the value makes anew and that would
// replace a file of the board, named with that file; empty when it passes. A name the
// options hold already is no new one, so a value kept as it was always passes.
std::string ListNameRefusal(InstallState& state, std::string& bound, const std::string& typed);

// Gives every field of `entry` that edits a list's or triple list's file name or a list file
// extension of state.options the refusal of ListNameRefusal.
void RefuseBoardFileNames(InstallState& state, EntryScreen& entry);

}  // namespace zentary
