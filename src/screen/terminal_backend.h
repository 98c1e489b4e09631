#pragma once
// The screen backend of the real terminal: on POSIX hosts a terminal driven through ncurses,
// on Windows the console. Code page 437 is shown through its Unicode characters, typed
// letters that code page 437 holds are stored as its bytes, and the terminal is restored on
// every way out: Close(), the destructor, and the signals or console events that end a
// program.
//
// Ctrl-Enter is read as LF (on a terminal also from the xterm modifyOtherKeys form
// CSI 27;5;13~, the CSI-u form CSI 13;5u, and F10 for terminals that send nothing distinct).
// Ctrl-C is read as the break key. A terminal of 24 rows shows the 80x25 screen through a view
// that follows the cursor (FirstShownRow); a terminal smaller than 80x24 is asked to grow
// before anything is drawn, and q, Esc and Ctrl-C leave as the break key does.

#include <memory>
#include <string>

#include "screen/screen.h"

namespace zentary {

class TerminalBackend : public ScreenBackend {
 public:
  // Puts the terminal into full-screen mode. Throws std::runtime_error when standard input
  // and output are not a terminal that can be driven.
  TerminalBackend();
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Gives the terminal back as it was; safe to call more than once.
  void Close() override;

  void Present(const ScreenImage& image) override;
  int ReadKey() override;
  bool KeyPressed() override;
  void Beep() override;
  bool HasColours() override;

  struct State;  // each system's own

 private:
  // The next key the terminal gives (-1 for none when not `wait`ing): each system's own.
  int NextKey(bool wait);

  std::unique_ptr<State> state_;
  int pendingKey_ = -1;  // a key KeyPressed saw, for the next ReadKey
};

// Opens the terminal for a full-screen program; throws as the constructor does.
inline std::unique_ptr<ScreenBackend> OpenTerminal() { return std::make_unique<TerminalBackend>(); }

}  // namespace zentary
