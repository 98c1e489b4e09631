#include "screen/terminal_backend.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

#include "screen/keys.h"
#include "text/cp437.h"

namespace zentary {

namespace {

// xterm's modifyOtherKeys at level 1 makes Ctrl-Enter distinct and leaves Ctrl-C and the
// other well-known keys alone; the reset puts the resource back to its initial value.
constexpr char kModifyOtherKeysOn[] = "\x1b[>4;1m";
constexpr char kModifyOtherKeysReset[] = "\x1b[>4m";

// Codes for the key sequences registered with define_key.
constexpr int kCodeCtrlEnter = KEY_MAX + 1;
constexpr int kCodeEnter = KEY_MAX + 2;

// PC colour number to curses colour number (the PC puts blue at 1, curses red).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The open terminal, reachable from the signal and terminate handlers, which have no other
// way to find it. Only one terminal backend is open at a time.
TerminalBackend::State* g_open = nullptr;

void WriteAll(const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = ::write(STDOUT_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

// What a terminal without UTF-8 shows for a code page 437 byte.
char AsciiStandIn(unsigned char c) {
  if (c >= 32 && c < 127) return static_cast<char>(c);
  if (c == 179 || c == 186) return '|';
  if (c == 196) return '-';
  if (c == 205) return '=';
  if (c >= 180 && c <= 218) return '+';
  if ((c >= 176 && c <= 178) || (c >= 219 && c <= 223)) return '#';
  if (c == 0 || c == 255) return ' ';
  return '?';
}

}  // namespace

struct TerminalBackend::State {
  SCREEN* term = nullptr;
  bool open = false;
  bool utf8 = true;
  bool colours = false;
  bool brightColours = false;  // 16 colours: bright foregrounds without A_BOLD
  ScreenImage wanted;          // the image the program asked for
  ScreenImage shown;           // what the terminal shows now
  bool shownValid = false;
  int shownFirst = 1;  // the screen row on the terminal's first row
  bool hasWanted = false;
  struct sigaction previous[sizeof(kSignals) / sizeof(kSignals[0])];
  std::terminate_handler previousTerminate = nullptr;

  bool TooSmall() const { return !TerminalShowsScreen(COLS, LINES); }
  void Restore();
  void Draw();
  void DrawCell(int row, int column, const Cell& cell);
  int Translate(int rc, wint_t wch);
  int Next(bool wait);
};

namespace {

void RestoreOnSignal(int sig) {
  if (g_open != nullptr) g_open->Restore();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void RestoreOnTerminate() {
  if (g_open != nullptr) {
    std::terminate_handler next = g_open->previousTerminate;
    g_open->Restore();
    if (next != nullptr) next();
  }
  std::abort();
}

}  // namespace

void TerminalBackend::State::Restore() {
  if (!open) return;
  open = false;
  endwin();
  WriteAll(kModifyOtherKeysReset);
  g_open = nullptr;
}

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    throw std::runtime_error("needs a terminal on standard input and output");
  }
  // The terminal's own codeset; without UTF-8 (LANG unset, as under cron) try C.UTF-8, and
  // only when that fails show ASCII stand-ins for the box characters.
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr ||
        std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
      state_->utf8 = false;
    }
  }
  State& s = *state_;
  s.term = newterm(nullptr, stdout, stdin);
  if (s.term == nullptr) throw std::runtime_error("cannot drive this terminal (TERM)");
  set_term(s.term);
  s.open = true;
  g_open = &s;
  set_escdelay(25);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  define_key("\x1b[27;5;13~", kCodeCtrlEnter);
  define_key("\x1b[13;5u", kCodeCtrlEnter);
  define_key("\x1b[27;2;13~", kCodeEnter);  // Shift-Enter under modifyOtherKeys
  define_key("\x1b[13;2u", kCodeEnter);
  // Home and End as the terminals send them whatever terminfo says (tmux and screen send the
  // VT220 forms, xterm the cursor-key forms in either mode, rxvt its own).
  for (const char* home : {"\x1b[1~", "\x1b[7~", "\x1b[H", "\x1bOH"}) define_key(home, KEY_HOME);
  for (const char* end : {"\x1b[4~", "\x1b[8~", "\x1b[F", "\x1bOF"}) define_key(end, KEY_END);
  if (has_colors()) {
    start_color();
    s.colours = COLORS >= 8;
    s.brightColours = COLORS >= 16 && COLOR_PAIRS >= 129;
    if (s.brightColours) {
      for (int fg = 0; fg < 16; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
          init_pair(static_cast<short>(1 + fg * 8 + bg),
                    static_cast<short>(kCursesColour[fg & 7] + (fg & 8)), kCursesColour[bg]);
        }
      }
    } else if (s.colours) {
      for (int fg = 0; fg < 8; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
          int pair = fg * 8 + bg;
          if (pair > 0 && pair < COLOR_PAIRS) {
            init_pair(static_cast<short>(pair), kCursesColour[fg], kCursesColour[bg]);
          }
        }
      }
    }
  }
  std::fflush(stdout);
  WriteAll(kModifyOtherKeysOn);
  for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i) {
    struct sigaction action {};
    action.sa_handler = RestoreOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(kSignals[i], &action, &s.previous[i]);
  }
  s.previousTerminate = std::set_terminate(RestoreOnTerminate);
}

TerminalBackend::~TerminalBackend() { Close(); }

void TerminalBackend::Close() {
  State& s = *state_;
  if (!s.open) return;
  s.Restore();
  for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i) {
    sigaction(kSignals[i], &s.previous[i], nullptr);
  }
  std::set_terminate(s.previousTerminate);
  delscreen(s.term);
  s.term = nullptr;
}

// Draws a cell on terminal row `row` (from 1).
void TerminalBackend::State::DrawCell(int row, int column, const Cell& cell) {
  int fg = cell.attr & 0x0F;
  int bg = (cell.attr >> 4) & 0x07;
  attr_t attrs = A_NORMAL;
  short pair = 0;
  unsigned char ch = cell.ch;
  if (brightColours) {
    pair = static_cast<short>(1 + fg * 8 + bg);
  } else if (colours) {
    pair = static_cast<short>((fg & 7) * 8 + bg);
    if (fg & 8) attrs |= A_BOLD;
    if (pair == 0) ch = ' ';  // black on black: nothing to see
  } else {
    if (bg != 0) attrs |= A_REVERSE;
    if (fg & 8) attrs |= A_BOLD;
    if (fg == 0 && bg == 0) ch = ' ';
  }
  wchar_t text[2] = {
      utf8 ? static_cast<wchar_t>(Cp437Glyph(ch)) : static_cast<wchar_t>(AsciiStandIn(ch)), L'\0'};
  cchar_t out;
  setcchar(&out, text, attrs, pair, nullptr);
  mvwadd_wch(stdscr, row - 1, column - 1, &out);  // the bottom right cell reports ERR; drawn
}

void TerminalBackend::State::Draw() {
  if (!open) return;
  if (TooSmall()) {
    erase();
    curs_set(0);
    // Short lines, so that a narrow terminal shows them whole.
    std::string has =
        "the terminal has " + std::to_string(COLS) + "x" + std::to_string(LINES) + ".";
    mvaddnstr(0, 0, "This screen needs 80 columns and 24 rows;", COLS);
    mvaddnstr(1, 0, has.c_str(), COLS);
    mvaddnstr(2, 0, "Please make it larger, or press q to leave.", COLS);
    refresh();
    shownValid = false;
    return;
  }
  // On a terminal of 24 rows the view follows the cursor; a move of the view redraws it all.
  const int first = FirstShownRow(wanted, LINES);
  const int last = std::min(kScreenRows, first + LINES - 1);
  if (first != shownFirst) shownValid = false;
  shownFirst = first;
  if (!shownValid) clearok(stdscr, TRUE);
  for (int r = first; r <= last; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      const Cell& cell = wanted.At(r, c);
      if (shownValid && shown.At(r, c) == cell) continue;
      DrawCell(r - first + 1, c, cell);
    }
  }
  shown = wanted;
  shownValid = true;
  switch (wanted.cursorShape) {
    case CursorShape::kHidden: curs_set(0); break;
    case CursorShape::kUnderline: curs_set(1); break;
    case CursorShape::kBlock: curs_set(2); break;
  }
  move(wanted.cursorRow - first, wanted.cursorColumn - 1);
  refresh();
}

void TerminalBackend::Present(const ScreenImage& image) {
  State& s = *state_;
  s.wanted = image;
  s.hasWanted = true;
  s.Draw();
}

// The PC key of what wget_wch returned, or -1 for nothing to hand on.
int TerminalBackend::State::Translate(int rc, wint_t wch) {
  if (rc == KEY_CODE_YES) {
    switch (static_cast<int>(wch)) {
      case KEY_UP: return kKeyUp;
      case KEY_DOWN: return kKeyDown;
      case KEY_LEFT: return kKeyLeft;
      case KEY_RIGHT: return kKeyRight;
      case KEY_HOME:
      case KEY_A1: return kKeyHome;
      case KEY_END:
      case KEY_C1: return kKeyEnd;
      case KEY_PPAGE:
      case KEY_A3: return kKeyPageUp;
      case KEY_NPAGE:
      case KEY_C3: return kKeyPageDown;
      case KEY_IC: return kKeyInsert;
      case KEY_DC: return kKeyDelete;
      case KEY_BACKSPACE: return kKeyBackspace;
      case KEY_BTAB: return kKeyShiftTab;
      case KEY_ENTER:
      case kCodeEnter: return kKeyEnter;
      case kCodeCtrlEnter: return kKeyCtrlEnter;
      case KEY_RESIZE:
        shownValid = false;
        if (hasWanted) Draw();
        return -1;
      default:
        // F10 stands in for Ctrl-Enter on terminals that send nothing distinct for it.
        if (static_cast<int>(wch) == KEY_F(10)) return kKeyCtrlEnter;
        for (int n = 1; n <= 9; ++n) {
          if (static_cast<int>(wch) == KEY_F(n)) return FunctionKey(n);
        }
        return -1;
    }
  }
  if (wch == 27) {
    // An escape sequence that no key matched (a modified key the table does not know) is
    // swallowed whole, so that it is not taken for Esc.
    wint_t next;
    timeout(0);
    int more = wget_wch(stdscr, &next);
    if (more == OK && (next == '[' || next == 'O')) {
      bool csi = next == '[';
      while (wget_wch(stdscr, &next) == OK) {
        if (!csi || (next >= 0x40 && next <= 0x7E)) break;
      }
      timeout(-1);
      return -1;
    }
    if (more != ERR) unget_wch(static_cast<wchar_t>(next));
    timeout(-1);
    return kKeyEscape;
  }
  if (wch == 127) return kKeyBackspace;
  if (wch < 128) return static_cast<int>(wch);
  return Cp437FromUnicode(static_cast<char32_t>(wch));  // -1 when code page 437 lacks it
}

int TerminalBackend::State::Next(bool wait) {
  int failures = 0;
  for (;;) {
    timeout(wait ? -1 : 0);
    wint_t wch = 0;
    int rc = wget_wch(stdscr, &wch);
    timeout(-1);
    if (rc == ERR) {
      if (!wait) return -1;
      // The terminal has gone (end of input): end as the break key does.
      if (errno != EINTR && ++failures > 100) return kKeyBreak;
      continue;
    }
    failures = 0;
    int key = Translate(rc, wch);
    if (key < 0) {
      if (!wait) return -1;
      continue;
    }
    // While the terminal is too small only the keys that leave count: q, Esc and the break key
    // all end the program as the break key does.
    if (TooSmall()) {
      if (key == 'q' || key == 'Q' || key == kKeyEscape || key == kKeyBreak) return kKeyBreak;
      continue;
    }
    return key;
  }
}

int TerminalBackend::NextKey(bool wait) { return state_->Next(wait); }

void TerminalBackend::Beep() {
  if (state_->open) beep();
}

bool TerminalBackend::HasColours() { return state_->colours; }

}  // namespace zentary
