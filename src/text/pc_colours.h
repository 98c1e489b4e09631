#pragma once
// The sixteen colours of the PC text screen (0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 light grey, 8 to 15 their bright forms) and how ANSI numbers them.

#include <cstdint>

namespace zentary {

// The ANSI colour number (30 + n foreground, 40 + n background) of PC colour `pc` (0 to 7).
// ANSI counts red, green, blue as bits 0, 1, 2 where the PC counts blue, green, red, so the
// mapping swaps blue with red and cyan with brown, and is its own inverse.
int AnsiColourOfPc(int pc);
// The PC colour (0 to 7) of ANSI colour number `ansi` (0 to 7).
inline int PcColourOfAnsi(int ansi) { return AnsiColourOfPc(ansi); }

// The red, green and blue of PC colour `pc` (0 to 15) as the VGA text screen shows it,
// 0xRRGGBB.
std::uint32_t PcColourRgb(int pc);

}  // namespace zentary
