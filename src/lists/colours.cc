#include "lists/colours.h"

#include <string>

#include "text/pc_colours.h"

namespace zentary {

namespace {

// The code of PC colour `index` (low four bits): "0;" for 0 to 7 (which resets the other
// attributes), "1;" (bold) for 8 to 15, then `base` (30 foreground, 40 background) plus its
// ANSI number.
std::string Sequence(int base, std::int16_t index) {
  const int pc = index & 0x0F;
  return std::string("\x1b[") + (pc >= 8 ? "1;" : "0;") +
         std::to_string(base + AnsiColourOfPc(pc)) + "m";
}

constexpr int kForeground = 30;
constexpr int kBackground = 40;

}  // namespace

ListAppearance ColourAppearance(const OptionsRecord& o) {
  ListAppearance a;
  a.ClearScreen = "\x1b[2J";
  a.Credit = "\x1b[33m";
  a.Background = Sequence(kBackground, o.Background);
  a.Frame = Sequence(kForeground, o.Frame);
  a.Heading = Sequence(kForeground, o.Heading);
  a.Integer = Sequence(kForeground, o.Integer);
  a.Name = Sequence(kForeground, o.Name);
  a.Value = Sequence(kForeground, o.Value);
  a.Legend = Sequence(kForeground, o.Legend);
  a.Closing = "\x1b[1;33;40m";
  return a;
}

}  // namespace zentary
