// The screen backend of the Windows console. The program draws on a screen buffer of its own,
// which is made the active one while it runs, so the console shows what it showed before once
// the program is gone; the cells of the console's window are written back as well, since not
// every console shows the old buffer again by itself (wine's on a terminal does not). PC text
// attributes are the console's own (the blink bit shows as a bright background). Ctrl-C
// reaches the program as a key (the console's processing of it is off); Ctrl-Break is turned
// into that key too; closing the console, and an end through std::terminate, restore it first.
// A console window of 24 rows shows the 80x25 screen through a view that follows the cursor.

#include <windows.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/keys.h"
#include "screen/terminal_backend.h"
#include "text/cp437.h"

namespace zentary {

struct TerminalBackend::State {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE original = INVALID_HANDLE_VALUE;  // the screen buffer active before
  HANDLE buffer = INVALID_HANDLE_VALUE;    // the program's own
  DWORD originalInputMode = 0;
  // The original buffer's window as it was: its cells, where they stood and the cursor.
  std::vector<CHAR_INFO> savedCells;
  SMALL_RECT savedWindow{};
  COORD savedCursor{};
  int rows = kScreenRows;  // the rows the console's window shows (24 or 25)
  bool open = false;
  std::terminate_handler previousTerminate = nullptr;

  void Save();
  void Restore();
  int Translate(const KEY_EVENT_RECORD& key);
  int Next(bool wait);
};

namespace {

TerminalBackend::State* g_open = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  TerminalBackend::State* state = g_open;
  if (state == nullptr) return FALSE;
  if (event == CTRL_BREAK_EVENT || event == CTRL_C_EVENT) {
    // Read as the break key, so that the program ends the way it does for Ctrl-C.
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = TRUE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = 'C';
    record.Event.KeyEvent.uChar.UnicodeChar = kKeyBreak;
    record.Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
    DWORD written = 0;
    ::WriteConsoleInputW(state->input, &record, 1, &written);
    return TRUE;
  }
  // The console is closed, or the user logs off: the process ends after this returns.
  state->Restore();
  return FALSE;
}

void RestoreOnTerminate() {
  if (TerminalBackend::State* state = g_open) {
    std::terminate_handler next = state->previousTerminate;
    state->Restore();
    if (next != nullptr) next();
  }
  std::abort();
}

COORD SizeOf(const SMALL_RECT& area) {
  return COORD{static_cast<SHORT>(area.Right - area.Left + 1),
               static_cast<SHORT>(area.Bottom - area.Top + 1)};
}

bool Ctrl(DWORD state) { return (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0; }
bool Shift(DWORD state) { return (state & SHIFT_PRESSED) != 0; }

}  // namespace

void TerminalBackend::State::Save() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(original, &info)) return;
  savedWindow = info.srWindow;
  savedCursor = info.dwCursorPosition;
  const COORD size = SizeOf(savedWindow);
  savedCells.resize(static_cast<std::size_t>(size.X) * static_cast<std::size_t>(size.Y));
  SMALL_RECT area = savedWindow;
  if (!::ReadConsoleOutputW(original, savedCells.data(), size, COORD{0, 0}, &area)) {
    savedCells.clear();
  }
}

void TerminalBackend::State::Restore() {
  if (!open) return;
  open = false;
  ::SetConsoleActiveScreenBuffer(original);
  if (!savedCells.empty()) {
    SMALL_RECT area = savedWindow;
    ::WriteConsoleOutputW(original, savedCells.data(), SizeOf(savedWindow), COORD{0, 0}, &area);
    ::SetConsoleCursorPosition(original, savedCursor);
  }
  ::SetConsoleMode(input, originalInputMode);
  ::CloseHandle(buffer);
  buffer = INVALID_HANDLE_VALUE;
  g_open = nullptr;
  std::set_terminate(previousTerminate);
}

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.input = ::GetStdHandle(STD_INPUT_HANDLE);
  s.original = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD outputMode = 0;
  if (!::GetConsoleMode(s.input, &s.originalInputMode) ||
      !::GetConsoleMode(s.original, &outputMode)) {
    throw std::runtime_error("needs a console on standard input and output");
  }
  s.buffer = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (s.buffer == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open a console screen");
  // At least the 80 columns of the screen and the rows of the console's window, so that the
  // buffer scrolls nowhere; a window of 24 rows gets the view that follows the cursor.
  CONSOLE_SCREEN_BUFFER_INFO info;
  COORD size{kScreenColumns, kScreenRows};
  if (::GetConsoleScreenBufferInfo(s.original, &info)) {
    const COORD window = SizeOf(info.srWindow);
    if (window.X > size.X) size.X = window.X;
    size.Y = window.Y < kScreenRows ? kLeastTerminalRows : window.Y;
  }
  s.rows = size.Y < kScreenRows ? kLeastTerminalRows : kScreenRows;
  ::SetConsoleScreenBufferSize(s.buffer, size);
  s.Save();
  ::SetConsoleMode(s.input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  ::SetConsoleActiveScreenBuffer(s.buffer);
  s.open = true;
  g_open = &s;
  s.previousTerminate = std::set_terminate(RestoreOnTerminate);
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

TerminalBackend::~TerminalBackend() { Close(); }

void TerminalBackend::Close() {
  state_->Restore();
  ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

void TerminalBackend::Present(const ScreenImage& image) {
  State& s = *state_;
  if (!s.open) return;
  // The screen rows first .. first + rows - 1 on the window's rows.
  const int first = FirstShownRow(image, s.rows);
  CHAR_INFO cells[kScreenRows * kScreenColumns];
  const int offset = (first - 1) * kScreenColumns;
  for (int i = 0; i < s.rows * kScreenColumns; ++i) {
    cells[i].Char.UnicodeChar = static_cast<WCHAR>(Cp437Glyph(image.cells[offset + i].ch));
    cells[i].Attributes = image.cells[offset + i].attr;
  }
  const SHORT rows = static_cast<SHORT>(s.rows);
  SMALL_RECT area{0, 0, kScreenColumns - 1, static_cast<SHORT>(rows - 1)};
  ::WriteConsoleOutputW(s.buffer, cells, COORD{kScreenColumns, rows}, COORD{0, 0}, &area);
  CONSOLE_CURSOR_INFO cursor{};
  cursor.bVisible = image.cursorShape != CursorShape::kHidden;
  cursor.dwSize = image.cursorShape == CursorShape::kBlock ? 100 : 15;
  ::SetConsoleCursorInfo(s.buffer, &cursor);
  ::SetConsoleCursorPosition(s.buffer, COORD{static_cast<SHORT>(image.cursorColumn - 1),
                                             static_cast<SHORT>(image.cursorRow - first)});
}

int TerminalBackend::State::Translate(const KEY_EVENT_RECORD& key) {
  const DWORD modifiers = key.dwControlKeyState;
  switch (key.wVirtualKeyCode) {
    case VK_RETURN: return Ctrl(modifiers) ? kKeyCtrlEnter : kKeyEnter;
    case VK_UP: return kKeyUp;
    case VK_DOWN: return kKeyDown;
    case VK_LEFT: return kKeyLeft;
    case VK_RIGHT: return kKeyRight;
    case VK_HOME: return kKeyHome;
    case VK_END: return kKeyEnd;
    case VK_PRIOR: return kKeyPageUp;
    case VK_NEXT: return kKeyPageDown;
    case VK_INSERT: return kKeyInsert;
    case VK_DELETE: return kKeyDelete;
    case VK_BACK: return kKeyBackspace;
    case VK_ESCAPE: return kKeyEscape;
    case VK_TAB: return Shift(modifiers) ? kKeyShiftTab : kKeyTab;
    case VK_F10: return kKeyCtrlEnter;  // as on terminals: F10 stands in for Ctrl-Enter
    default: break;
  }
  if (key.wVirtualKeyCode >= VK_F1 && key.wVirtualKeyCode <= VK_F9) {
    return FunctionKey(key.wVirtualKeyCode - VK_F1 + 1);
  }
  const wchar_t c = key.uChar.UnicodeChar;
  if (c == 0) return -1;  // a modifier alone, or a key without a character
  if (c < 128) return c == 127 ? kKeyBackspace : static_cast<int>(c);
  return Cp437FromUnicode(static_cast<char32_t>(c));  // -1 when code page 437 lacks it
}

int TerminalBackend::State::Next(bool wait) {
  for (int failures = 0;;) {
    if (!wait) {
      DWORD waiting = 0;
      if (!::GetNumberOfConsoleInputEvents(input, &waiting) || waiting == 0) return -1;
    }
    INPUT_RECORD record;
    DWORD read = 0;
    if (!::ReadConsoleInputW(input, &record, 1, &read) || read == 0) {
      // The console has gone: end as the break key does.
      if (++failures > 100) return kKeyBreak;
      continue;
    }
    failures = 0;
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
    int key = Translate(record.Event.KeyEvent);
    if (key >= 0) return key;
  }
}

int TerminalBackend::NextKey(bool wait) { return state_->Next(wait); }

void TerminalBackend::Beep() {
  if (state_->open) ::Beep(880, 100);
}

bool TerminalBackend::HasColours() { return true; }

}  // namespace zentary
