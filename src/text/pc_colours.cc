/*
 * Looks up PC text colours as ANSI numbers or RGB values in two fixed tables.
 */
#include "text/pc_colours.h"

namespace zentary {

namespace {
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint32_t kVgaRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
}  // namespace

// The mask drops the bright bit: 12 becomes 4, which gives 1.
int AnsiColourOfPc(int pc) { return kAnsiOfPc[pc & 7]; }

std::uint32_t PcColourRgb(int pc) { return kVgaRgb[pc & 15]; }

}  // namespace zentary
