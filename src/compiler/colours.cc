/*
 * Turns the colour indexes of the options into ANSI escape strings held in the run's state.
 * Building and clearing both replace the whole set of strings, so whichever ran last decides
 * whether coloured or plain files come out.
 */
#include "compiler/colours.h"

#include <string>

namespace zentary {

namespace {

// Indexed by the PC colour index: PC blue 1 is ANSI 4, PC red 4 is ANSI 1, and 8 to 15 bold.
constexpr const char* kBackgroundCodes[16] = {
    "0;40", "0;44", "0;42", "0;46", "0;41", "0;45", "0;43", "0;47",
    "1;40", "1;44", "1;42", "1;46", "1;41", "1;45", "1;43", "1;47"};
constexpr const char* kForegroundCodes[16] = {
    "0;30", "0;34", "0;32", "0;36", "0;31", "0;35", "0;33", "0;37",
    "1;30", "1;34", "1;32", "1;36", "1;31", "1;35", "1;33", "1;37"};

// The mask keeps a lookup inside the 16 entries for a negative index too: 20 gives entry 4 and -1
// entry 15, so foreground 20 becomes ESC[0;31m.
std::string Sequence(const char* const (&codes)[16], std::int16_t index) {
  return std::string("\x1b[") + codes[index & 0x0F] + "m";
}

}  // namespace

void BuildColours(CompilerState& state) {
  const OptionsRecord& o = state.options;
  ListAppearance& a = state.appearance;
  a.ClearScreen = "\x1b[2J";
  a.Credit = "\x1b[33m";
  a.Background = Sequence(kBackgroundCodes, o.Background);
  a.Frame = Sequence(kForegroundCodes, o.Frame);
  a.Heading = Sequence(kForegroundCodes, o.Heading);
  a.Integer = Sequence(kForegroundCodes, o.Integer);
  a.Name = Sequence(kForegroundCodes, o.Name);
  a.Value = Sequence(kForegroundCodes, o.Value);
  a.Legend = Sequence(kForegroundCodes, o.Legend);
  a.Closing = "\x1b[1;33;40m";
}

void ClearColours(CompilerState& state) { state.appearance = ListAppearance{}; }

}  // namespace zentary
