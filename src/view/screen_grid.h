#pragma once
// What an 80-column PC screen shows after a list file has been written to it: rows of code
// page 437 characters, each with its PC text attribute.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace zentary {

inline constexpr int kScreenColumns = 80;
// The rows kept, so that no file can make the screen grow without end: a longer text keeps its
// first rows (a bulletin's title is at its top) and the rest is left out.
inline constexpr std::size_t kMaxScreenRows = 10000;

// PC text attribute: bit 7 blink, bits 4 to 6 background, bits 0 to 3 foreground (bit 3 the
// bright form).
inline constexpr std::uint8_t kDefaultAttribute = 0x07;  // light grey on black
inline int ForegroundOf(std::uint8_t attribute) { return attribute & 0x0F; }
inline int BackgroundOf(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
inline bool BlinksIn(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

struct Cell {
  unsigned char character = ' ';  // code page 437
  std::uint8_t attribute = kDefaultAttribute;
  bool operator==(const Cell&) const = default;
};

// The written cells of one row, from column 0; the rest of the row was never written.
using ScreenRow = std::vector<Cell>;

struct ScreenGrid {
  // At least one row: the row the cursor stands on at the end is counted, so a text that ends
  // with a line end has an empty last row.
  std::deque<ScreenRow> rows{ScreenRow{}};
  // The text erased the display (a colour list file does so first thing).
  bool cleared = false;
  // The text went on past the rows kept; what followed is left out.
  bool rowsLeftOut = false;
};

}  // namespace zentary
