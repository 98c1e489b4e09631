#pragma once
// The screen of a list file for a UTF-8 terminal: every character as its Unicode glyph, the
// PC colours as the terminal's sixteen (bright foregrounds as the PC shows them, not as bold
// type), and the terminal's own attributes restored at the end of every row.

#include <string>

#include "view/screen_grid.h"

namespace zentary {

// UTF-8 with SGR sequences, ending with a reset; rows end with "\n" (an empty last row adds
// nothing, a last row with text gets one). Light grey on black is the terminal's default.
// Without `colours` it is the UTF-8 text alone, with no sequence at all.
std::string RenderForTerminal(const ScreenGrid& screen, bool colours = true);

}  // namespace zentary
