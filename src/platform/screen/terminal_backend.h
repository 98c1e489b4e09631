#pragma once
// The screen backend of a real terminal (ncurses). Code page 437 is shown through its Unicode
// characters (ASCII stand-ins where the terminal cannot show UTF-8), typed UTF-8 is stored as
// code page 437, and the terminal is restored on every way out: Close(), the destructor, and
// the signals that end a program (SIGINT, SIGTERM, SIGHUP, SIGQUIT).
//
// Ctrl-Enter is read from LF, from the xterm modifyOtherKeys form CSI 27;5;13~ and the CSI-u
// form CSI 13;5u, and from F10 for terminals that send nothing distinct. Ctrl-C is read as the
// break key. A terminal smaller than 80x25 is asked to grow before anything is drawn.

#include <memory>
#include <string>

#include "platform/screen/screen.h"

namespace zentary {

class TerminalBackend : public ScreenBackend {
 public:
  // Puts the terminal into full-screen mode. Throws std::runtime_error when standard input
  // and output are not a terminal that ncurses can drive.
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

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace zentary
