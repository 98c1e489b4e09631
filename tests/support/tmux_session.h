#pragma once
// One program run on a real terminal for a test: a tmux server of its own running the program
// in a window of 80x25 (or another size) with TERM=xterm-256color, driven by keys and read by
// screen captures.

#include <string>

namespace zentary::testing {

// True when tmux can be run; a test that needs it skips otherwise.
bool HaveTmux();

// The row of a screen capture (counted from 1); empty past its end.
std::string Row(const std::string& screen, int row);

class TmuxSession {
 public:
  // Starts a private server (a socket unique to this process and this session, a
  // configuration of its own: no status line, the pane kept after the program ends) and runs
  // `program` in `directory`. An outer tmux the tests run under plays no part.
  TmuxSession(const std::string& directory, const std::string& program, int columns = 80,
              int rows = 25);
  // Kills the server.
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Sends tmux key names, one or more separated by blanks ("Enter", "Down", "C-j", "x Enter").
  void Keys(const std::string& names);
  // Sends `text` as typed, character by character.
  void Type(const std::string& text);
  // Sends raw bytes given in hexadecimal ("1b 5b 41"), as a terminal writes them.
  void Bytes(const std::string& hex);

  // The screen's text, a line a row; with `attributes` its colour sequences too.
  std::string Screen(bool attributes = false);
  // Waits until the screen shows `text`, at most `seconds`; false if it never does.
  bool WaitFor(const std::string& text, int seconds = 20);
  // The program's exit code (128 + the signal that ended it), waiting at most `seconds` for
  // its end; -1 if it has not ended by then.
  int ExitCode(int seconds = 20);

 private:
  std::string Tmux() const;
  void Send(const std::string& arguments);

  std::string socket_;
  std::string config_;
  std::string status_;
};

}  // namespace zentary::testing
