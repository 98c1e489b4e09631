/*
 * Keeps the text screen as an image in memory and passes it to the backend to be shown.
 * Console-style writing goes through the cursor, the window and the text attribute, and scrolls
 * when it runs off the bottom; WriteAt and WriteCentred use screen positions and leave that state
 * alone. Writing changes only the image: it reaches the display through Present, ReadKey or
 * KeyPressed.
 */
#include "screen/screen.h"

#include <algorithm>

#include "screen/keys.h"

namespace zentary {

bool TerminalShowsScreen(int columns, int rows) {
  return columns >= kScreenColumns && rows >= kLeastTerminalRows;
}

int FirstShownRow(const ScreenImage& image, int terminalRows) {
  if (terminalRows >= kScreenRows) return 1;
  return image.cursorRow >= kScreenRows ? kScreenRows - terminalRows + 1 : 1;
}

std::string ScreenImage::RowText(int row) const { return TextAt(row, 1, kScreenColumns); }

std::string ScreenImage::TextAt(int row, int column, int length) const {
  std::string text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    text.push_back(static_cast<char>(At(row, c).ch));
  }
  return text;
}

Screen::Screen(ScreenBackend& backend) : backend_(backend) {}

void Screen::SetWindow(int top, int left, int bottom, int right) {
  // A rectangle off the screen or with crossed edges changes nothing; the old window and cursor
  // stay.
  if (top < 1 || left < 1 || bottom > kScreenRows || right > kScreenColumns || top > bottom ||
      left > right) {
    return;
  }
  top_ = top;
  left_ = left;
  bottom_ = bottom;
  right_ = right;
  PlaceCursor(top_, left_);
}

void Screen::ClearScreen() {
  for (int r = top_; r <= bottom_; ++r) {
    for (int c = left_; c <= right_; ++c) image_.At(r, c) = Cell{' ', textAttr_};
  }
  PlaceCursor(top_, left_);
}

void Screen::ClearToEndOfLine() {
  for (int c = image_.cursorColumn; c <= right_; ++c) {
    image_.At(image_.cursorRow, c) = Cell{' ', textAttr_};
  }
}

void Screen::MoveCursor(int row, int column) {
  // Position 1, 1 is the window's own corner: in a window from row 5, column 10, MoveCursor(2, 3)
  // lands on screen row 6, column 12.
  int r = top_ + row - 1;
  int c = left_ + column - 1;
  if (row < 1 || column < 1 || r > bottom_ || c > right_) return;
  PlaceCursor(r, c);
}

int Screen::WhereRow() const { return image_.cursorRow - top_ + 1; }
int Screen::WhereColumn() const { return image_.cursorColumn - left_ + 1; }

void Screen::PlaceCursor(int row, int column) {
  // Limits to the screen, not the window, so the cursor can be placed outside the current window.
  image_.cursorRow = std::clamp(row, 1, kScreenRows);
  image_.cursorColumn = std::clamp(column, 1, kScreenColumns);
}

void Screen::ScrollUp() {
  // Goes from the top down so that each row is read before it is overwritten; the bottom row is
  // blanked last, after its copy has moved up.
  for (int r = top_; r < bottom_; ++r) {
    for (int c = left_; c <= right_; ++c) image_.At(r, c) = image_.At(r + 1, c);
  }
  for (int c = left_; c <= right_; ++c) image_.At(bottom_, c) = Cell{' ', textAttr_};
}

void Screen::NewLine() {
  // A cursor placed below the window also scrolls it, and keeps its row.
  if (image_.cursorRow >= bottom_) {
    ScrollUp();
  } else {
    ++image_.cursorRow;
  }
}

void Screen::Write(std::string_view text) {
  for (char ch : text) {
    unsigned char byte = static_cast<unsigned char>(ch);
    switch (byte) {
      case '\r': image_.cursorColumn = left_; break;
      case '\n': NewLine(); break;
      case '\b':
        if (image_.cursorColumn > left_) --image_.cursorColumn;
        break;
      case '\a': Beep(); break;
      default:
        image_.At(image_.cursorRow, image_.cursorColumn) = Cell{byte, textAttr_};
        // The wrap comes right after the last column is filled, not before the next character, so
        // writing the bottom right cell scrolls the window at once.
        if (image_.cursorColumn >= right_) {
          image_.cursorColumn = left_;
          NewLine();
        } else {
          ++image_.cursorColumn;
        }
    }
  }
}

void Screen::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void Screen::SetTextColour(int foreground) {
  // Keeps bits 4 to 6, the background, and clears bit 7, which SetTextBackground preserves.
  // Attribute 0x17 with foreground 14 becomes 0x1E.
  textAttr_ = static_cast<std::uint8_t>((textAttr_ & 0x70) | (foreground & 0x0F));
}

void Screen::SetTextBackground(int background) {
  textAttr_ = static_cast<std::uint8_t>((textAttr_ & 0x8F) | ((background & 0x07) << 4));
}

void Screen::WriteAt(std::string_view text, int row, int column, std::uint8_t attr) {
  if (row < 1 || row > kScreenRows) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int c = column + static_cast<int>(i);
    // Skips only what lies left of the screen: "abcd" at column -1 shows "cd" from column 1.
    if (c < 1) continue;
    if (c > kScreenColumns) break;
    image_.At(row, c) = Cell{static_cast<unsigned char>(text[i]), attr};
  }
}

void Screen::WriteCentred(std::string_view text, int row, std::uint8_t attr) {
  // Five characters start at 41 - 2 = 39 and end at 43; a full 80 start at column 1.
  WriteAt(text, row, 41 - static_cast<int>(text.size() / 2), attr);
}

int Screen::ReadKey() {
  backend_.Present(image_);
  // A key held back by KeyPressed comes first, to keep the typing order; it was already tested for
  // the break key there. -1 marks the slot as empty.
  if (pending_ >= 0) {
    int key = pending_;
    pending_ = -1;
    return key;
  }
  int key = backend_.ReadKey();
  if (breakChecking_ && key == kKeyBreak) throw BreakRequest();
  return key;
}

bool Screen::KeyPressed() {
  // Returning early keeps a second key from overwriting the one held.
  if (pending_ >= 0) return true;
  backend_.Present(image_);
  if (!backend_.KeyPressed()) return false;
  if (breakChecking_) {
    // Only the break key matters to a waiting loop; it is read here so that it ends the
    // program, and any other key stays for the next ReadKey.
    int key = backend_.ReadKey();
    if (key == kKeyBreak) throw BreakRequest();
    pending_ = key;
  }
  return true;
}

}  // namespace zentary
