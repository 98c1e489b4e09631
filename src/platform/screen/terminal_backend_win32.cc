// The screen backend of the Windows console. The program draws on a screen buffer of its own,
// which is made the active one while it runs, so the console shows what it showed before once
// the program is gone. PC text attributes are the console's own (the blink bit shows as a
// bright background). Ctrl-C reaches the program as a key (the console's processing of it is
// off); Ctrl-Break is turned into that key too, and closing the console restores it first.

#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/screen/keys.h"
#include "platform/screen/terminal_backend.h"

namespace zentary {

struct TerminalBackend::State {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE original = INVALID_HANDLE_VALUE;  // the screen buffer active before
  HANDLE buffer = INVALID_HANDLE_VALUE;    // the program's own
  DWORD originalInputMode = 0;
  bool open = false;
  ScreenImage shown;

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

bool Ctrl(DWORD state) { return (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0; }
bool Shift(DWORD state) { return (state & SHIFT_PRESSED) != 0; }

}  // namespace

void TerminalBackend::State::Restore() {
  if (!open) return;
  open = false;
  ::SetConsoleActiveScreenBuffer(original);
  ::SetConsoleMode(input, originalInputMode);
  ::CloseHandle(buffer);
  buffer = INVALID_HANDLE_VALUE;
  g_open = nullptr;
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
  // At least the 80x25 of the screen; a larger console window keeps its size.
  CONSOLE_SCREEN_BUFFER_INFO info;
  COORD size{kScreenColumns, kScreenRows};
  if (::GetConsoleScreenBufferInfo(s.original, &info)) {
    const SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    if (width > size.X) size.X = width;
    if (height > size.Y) size.Y = height;
  }
  ::SetConsoleScreenBufferSize(s.buffer, size);
  ::SetConsoleMode(s.input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  ::SetConsoleActiveScreenBuffer(s.buffer);
  s.open = true;
  g_open = &s;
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
  CHAR_INFO cells[kScreenRows * kScreenColumns];
  for (int i = 0; i < kScreenRows * kScreenColumns; ++i) {
    cells[i].Char.UnicodeChar = static_cast<WCHAR>(Cp437Glyph(image.cells[i].ch));
    cells[i].Attributes = image.cells[i].attr;
  }
  SMALL_RECT area{0, 0, kScreenColumns - 1, kScreenRows - 1};
  ::WriteConsoleOutputW(s.buffer, cells, COORD{kScreenColumns, kScreenRows}, COORD{0, 0},
                        &area);
  CONSOLE_CURSOR_INFO cursor{};
  cursor.bVisible = image.cursorShape != CursorShape::kHidden;
  cursor.dwSize = image.cursorShape == CursorShape::kBlock ? 100 : 15;
  ::SetConsoleCursorInfo(s.buffer, &cursor);
  ::SetConsoleCursorPosition(s.buffer, COORD{static_cast<SHORT>(image.cursorColumn - 1),
                                             static_cast<SHORT>(image.cursorRow - 1)});
  s.shown = image;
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
