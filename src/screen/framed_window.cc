/*
 * Draws a window straight into the cells of the screen image and later undoes it. OpenFramedWindow
 * first copies the covered cells, then overwrites them with frame, blanks and header; the returned
 * FramedWindow holds that copy, and CloseFramedWindow writes it back in the same order. Nested
 * windows must therefore close in reverse order of opening, or an older copy overwrites cells
 * still in use.
 */
#include "screen/framed_window.h"

namespace zentary {

namespace {
constexpr unsigned char kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr unsigned char kHorizontal = 205, kVertical = 186;
}  // namespace

bool FitsOnScreen(const ScreenRect& rect) {
  return rect.left >= 1 && rect.top >= 1 && rect.right <= kScreenColumns &&
         rect.bottom <= kScreenRows && rect.right - rect.left >= 2 && rect.bottom - rect.top >= 2;
}

FramedWindow OpenFramedWindow(Screen& screen, const ScreenRect& rect, std::uint8_t frameAttr,
                              std::string_view header, std::uint8_t headerAttr,
                              std::uint8_t fillAttr) {
  FramedWindow window{rect, {}};
  ScreenImage& image = screen.image();
  // Copying has to finish before the drawing loop starts, because that loop writes into the same
  // cells.
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) window.saved.push_back(image.At(r, c));
  }
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) {
      unsigned char ch = ' ';
      std::uint8_t attr = fillAttr;
      bool topOrBottom = r == rect.top || r == rect.bottom;
      bool side = c == rect.left || c == rect.right;
      if (topOrBottom && side) {
        ch = r == rect.top ? (c == rect.left ? kTopLeft : kTopRight)
                           : (c == rect.left ? kBottomLeft : kBottomRight);
      } else if (topOrBottom) {
        ch = kHorizontal;
      } else if (side) {
        ch = kVertical;
      }
      if (topOrBottom || side) attr = frameAttr;
      image.At(r, c) = Cell{ch, attr};
    }
  }
  if (!header.empty()) {
    int inner = rect.right - rect.left - 1;
    std::string_view shown = header.substr(0, static_cast<std::size_t>(inner));
    // Frame columns 10 to 30 leave 19 inside; a header of 4 starts at 11 + 15 / 2 = 18, the odd
    // blank falling on the right.
    int start = rect.left + 1 + (inner - static_cast<int>(shown.size())) / 2;
    screen.WriteAt(shown, rect.top, start, headerAttr);
  }
  return window;
}

void CloseFramedWindow(Screen& screen, const FramedWindow& window) {
  const ScreenRect& rect = window.rect;
  std::size_t i = 0;
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) {
      if (i < window.saved.size()) screen.image().At(r, c) = window.saved[i++];
    }
  }
}

}  // namespace zentary
