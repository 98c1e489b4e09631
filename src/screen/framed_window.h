#pragma once
// Framed windows: a double-line frame drawn on the screen over a rectangle whose former
// content is kept and put back when the window closes.

#include <string>
#include <string_view>
#include <vector>

#include "screen/screen.h"

namespace zentary {

// A rectangle of the screen by its corners, frame included (1-based, inclusive).
struct ScreenRect {
  int left = 1;
  int top = 1;
  int right = kScreenColumns;
  int bottom = kScreenRows;
};

struct FramedWindow {
  ScreenRect rect;
  std::vector<Cell> saved;  // the cells under the window, row by row
};

// True when the rectangle lies on the screen and has room for at least one row and column
// inside its frame.
bool FitsOnScreen(const ScreenRect& rect);

// Keeps the cells under `rect`, draws the frame in `frameAttr` with the header (if any)
// centred in its top line in `headerAttr`, and fills the inside with blanks in `fillAttr`.
// The rectangle must fit on the screen (FitsOnScreen).
FramedWindow OpenFramedWindow(Screen& screen, const ScreenRect& rect, std::uint8_t frameAttr,
                              std::string_view header, std::uint8_t headerAttr,
                              std::uint8_t fillAttr);

// Puts back the cells that the window covered.
void CloseFramedWindow(Screen& screen, const FramedWindow& window);

}  // namespace zentary
