#pragma once
// The 80x25 text screen of the full-screen programs: cells of code page 437 characters with PC
// text attributes (high four bits background, low four bits foreground), written the way a DOS
// console writes (cursor, wrap, scroll inside the current window), shown and read through a
// backend: the terminal (ncurses) or a headless one for tests.
//
// Rows and columns count from 1, row first, in every call of the kit.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zentary {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// PC text colours.
enum PcColour : int {
  kBlack = 0,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};

// An attribute from a foreground (0 to 15) and a background (0 to 7) colour.
constexpr std::uint8_t MakeAttr(int foreground, int background) {
  return static_cast<std::uint8_t>(((background & 0x07) << 4) | (foreground & 0x0F));
}

struct Cell {
  unsigned char ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { kHidden, kUnderline, kBlock };

// Everything a backend shows: the cells and the cursor.
struct ScreenImage {
  std::array<Cell, kScreenRows * kScreenColumns> cells{};
  int cursorRow = 1;
  int cursorColumn = 1;
  CursorShape cursorShape = CursorShape::kUnderline;

  const Cell& At(int row, int column) const {
    return cells[(row - 1) * kScreenColumns + (column - 1)];
  }
  Cell& At(int row, int column) { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
  // The characters of one row, 80 code page 437 bytes.
  std::string RowText(int row) const;
  // `length` characters of a row from `column` on.
  std::string TextAt(int row, int column, int length) const;
};

// The least terminal that shows the screen: 80 columns and 24 rows. A terminal of 24 rows shows
// it through a view of 24 rows that follows the cursor.
inline constexpr int kLeastTerminalRows = 24;
bool TerminalShowsScreen(int columns, int rows);
// The screen row that a terminal of `terminalRows` rows shows on its first row: 1, but 2 on a
// terminal of fewer than 25 rows while the cursor is on row 25 (so the prompts there stay in
// sight).
int FirstShownRow(const ScreenImage& image, int terminalRows);

// Where the screen is shown and the keys come from.
class ScreenBackend {
 public:
  virtual ~ScreenBackend() = default;
  // Shows the image (a terminal sends only what changed).
  virtual void Present(const ScreenImage& image) = 0;
  // Waits for a key and returns its code (keys.h).
  virtual int ReadKey() = 0;
  // True when a key is waiting to be read.
  virtual bool KeyPressed() = 0;
  virtual void Beep() = 0;
  // True when the display shows colours.
  virtual bool HasColours() = 0;
  // Gives the display back (a terminal returns to its normal mode); safe to call twice.
  virtual void Close() {}
};

// Thrown by Screen::ReadKey when the break key (Ctrl-C) is read while break checking is on;
// caught at the top of the program, which restores the terminal and ends.
class BreakRequest : public std::runtime_error {
 public:
  BreakRequest() : std::runtime_error("Break") {}
};
// The exit code of a program ended by the break key.
inline constexpr int kBreakExitCode = 255;

class Screen {
 public:
  explicit Screen(ScreenBackend& backend);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  ScreenBackend& backend() { return backend_; }
  const ScreenImage& image() const { return image_; }
  ScreenImage& image() { return image_; }

  // --- Console-style writing, inside the current window ---------------------------------
  // Sets the window of console writing (the whole screen at start); the cursor goes to its
  // top left corner. Cursor positions of MoveCursor/WhereRow/WhereColumn are window-relative.
  void SetWindow(int top, int left, int bottom, int right);
  void FullWindow() { SetWindow(1, 1, kScreenRows, kScreenColumns); }
  // Fills the window with blanks in the text attribute; the cursor goes to its top left.
  void ClearScreen();
  // Blanks from the cursor to the right edge of the window, in the text attribute.
  void ClearToEndOfLine();
  // Moves the cursor within the window (positions outside it are ignored).
  void MoveCursor(int row, int column);
  int WhereRow() const;
  int WhereColumn() const;
  // Writes code page 437 text at the cursor in the text attribute. CR returns to the left
  // edge, LF goes down a line, BS goes left one column, BEL beeps; every other byte is shown
  // as its glyph. Writing past the right edge wraps; going below the bottom scrolls the window.
  void Write(std::string_view text);
  // Write, then CR LF.
  void WriteLine(std::string_view text = {});

  std::uint8_t TextAttr() const { return textAttr_; }
  void SetTextAttr(std::uint8_t attr) { textAttr_ = attr; }
  // Sets the foreground colour (0 to 15) and keeps the background.
  void SetTextColour(int foreground);
  // Sets the background colour (0 to 7) and keeps the foreground.
  void SetTextBackground(int background);

  // --- Direct writing: does not move the cursor, not bound to the window ----------------
  // Writes text at a screen position in an attribute; text past column 80 is cut.
  void WriteAt(std::string_view text, int row, int column, std::uint8_t attr);
  // Writes text centred on a row of the 80-column screen: a text of length L starts in
  // column 41 - (L div 2).
  void WriteCentred(std::string_view text, int row, std::uint8_t attr);

  void SetCursorShape(CursorShape shape) { image_.cursorShape = shape; }
  // Places the cursor at a screen position (not window-relative).
  void PlaceCursor(int row, int column);

  // --- Keys and sound ---------------------------------------------------------------------
  // Shows the screen, waits for a key and returns its code. With break checking on (the
  // default), the break key throws BreakRequest.
  int ReadKey();
  // Shows the screen and tells whether a key is waiting; with break checking on, a waiting
  // break key throws BreakRequest (used by loops that wait for something else).
  bool KeyPressed();
  void SetBreakChecking(bool on) { breakChecking_ = on; }
  // Shows the screen as it stands.
  void Present() { backend_.Present(image_); }
  void Beep() { backend_.Beep(); }

 private:
  void NewLine();
  void ScrollUp();

  ScreenBackend& backend_;
  ScreenImage image_;
  std::uint8_t textAttr_ = 0x07;
  int top_ = 1, left_ = 1, bottom_ = kScreenRows, right_ = kScreenColumns;
  bool breakChecking_ = true;
  int pending_ = -1;  // a key read by KeyPressed, handed out by the next ReadKey
};

}  // namespace zentary
