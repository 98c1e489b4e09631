#pragma once
// Writes a list file onto an 80-column screen as a caller's ANSI terminal does. It understands
// what the list files hold: SGR 0 (reset), 1 (bright foreground), 5 (blink), 30-37 and 40-47
// in any combination, erase display (ESC [2J, which also homes the cursor), cursor home
// (ESC [H), carriage return and line feed. Every other sequence is dropped whole: the extended
// colours of SGR 38 and 48 with their "5;n" or "2;r;g;b", escape sequences with their
// intermediate bytes, and the control strings (OSC, DCS, SOS, PM, APC) up to their end (ST,
// and for OSC also BEL) or the end of the file. Every other byte, control codes too, is shown as
// its code page 437 character, so no byte of the file reaches the output as a control. The
// bytes 0x80 to 0x9F are characters of code page 437, never 8-bit controls.

#include <string>
#include <string_view>

#include "view/screen_grid.h"

namespace zentary {

class AnsiInterpreter {
 public:
  // Feeds the next bytes of the file; a sequence may run across two feeds. Once a character
  // would go past the rows kept (kMaxScreenRows), the screen's rowsLeftOut is set and every
  // byte after it is left out.
  void Feed(std::string_view bytes);
  // The screen as the bytes fed so far left it (an unfinished sequence is not shown).
  const ScreenGrid& screen() const { return screen_; }

 private:
  enum class State {
    kText,
    kEscape,          // after ESC
    kEscapeSequence,  // after ESC and an intermediate byte, up to the final byte
    kSequence,        // after ESC [, up to the final byte
    kString,          // inside a control string
    kStringEscape,    // after ESC inside a control string
    kLeftOut,         // past the rows kept: the rest of the file is left out
  };
  // A sequence's parameters longer than this are no sequence of a list file: dropped.
  static constexpr std::size_t kMaxParameterLength = 64;

  // Takes a byte in a state other than kText: true when the escape, sequence or string took
  // it, false when it is to be shown (or acted on) as text.
  bool TakeInSequence(unsigned char byte);
  void Put(unsigned char byte);
  void LineFeed();
  void EndSequence(char final);
  void Clear();

  ScreenGrid screen_;
  bool stringEndsAtBell_ = false;  // an OSC string, which BEL ends as well as ST
  std::size_t row_ = 0;
  int column_ = 0;
  std::uint8_t attribute_ = kDefaultAttribute;
  State state_ = State::kText;
  std::string parameters_;
  bool spoiled_ = false;  // the sequence has intermediate bytes or is too long
};

// The screen a whole file leaves.
ScreenGrid InterpretAnsi(std::string_view bytes);

}  // namespace zentary
