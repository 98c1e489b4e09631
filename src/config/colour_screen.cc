/*
 * Shows a sample box in the chosen colours and changes one colour per key. ColourScreen draws the
 * sample from the options, reads a key and lets ApplyColourKey change those same options, so the
 * next pass shows the result. Changes count in memory at once; S writes them to disk, and Esc
 * leaves without writing but does not undo them.
 */
#include "config/colour_screen.h"

#include <string>

#include "config/menu_entries.h"
#include "screen/keys.h"
#include "shared/options.h"

namespace zentary {

namespace {

// These are the line characters of code page 437, as are the corners and joints given by number
// below.
constexpr char kDoubleHorizontal = static_cast<char>(205);
constexpr char kDoubleVertical = static_cast<char>(186);
constexpr char kSingleVertical = static_cast<char>(179);

// The count must not be negative, as it would become a huge size; the callers therefore need a
// width no smaller than their text.
std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

std::string Centred(const std::string& text, int width) {
  // An odd blank goes to the right: LEGEND in 35 columns has 14 before it and 15 after.
  int before = (width - static_cast<int>(text.size())) / 2;
  return Repeat(' ', before) + text + Repeat(' ', width - before - static_cast<int>(text.size()));
}

std::string RightAligned(const std::string& text, int width) {
  return Repeat(' ', width - static_cast<int>(text.size())) + text;
}

// One line of frame characters: left end, 35 double lines, middle, 35 double lines, right end.
void FrameLine(Screen& screen, char left, char middle, char right) {
  screen.WriteLine(std::string(1, left) + Repeat(kDoubleHorizontal, 35) + middle +
                   Repeat(kDoubleHorizontal, 35) + right);
}

void Step(std::int16_t& colour, int step, int top) {
  // Only a step past the end wraps: a value read from the file above the range steps down
  // from where it is.
  int value = colour + step;
  // With a top of 7, a step up from 7 gives 0 and a step down from 0 gives 7. With a top of 15, a
  // value of 20 steps down to 19 but up to 0.
  if (step > 0 && value > top) value = 0;
  if (step < 0 && value < 0) value = top;
  colour = static_cast<std::int16_t>(value);
}

}  // namespace

// The background is set once and holds for the whole sample; the text colour changes before each
// part, and goes back to the frame's before each line character.
void DrawColourSample(Screen& screen, const OptionsRecord& o) {
  screen.MoveCursor(1, 1);
  screen.SetTextBackground(o.Background);
  screen.SetTextColour(o.Frame);
  screen.WriteLine(std::string(1, static_cast<char>(201)) + Repeat(kDoubleHorizontal, 71) +
                   static_cast<char>(187));

  screen.Write(std::string(1, kDoubleVertical));
  screen.SetTextColour(o.Heading);
  screen.Write(Centred("HEADING", 71));
  screen.SetTextColour(o.Frame);
  screen.WriteLine(std::string(1, kDoubleVertical));

  FrameLine(screen, static_cast<char>(204), static_cast<char>(209), static_cast<char>(185));

  screen.Write(std::string(1, kDoubleVertical));
  screen.SetTextColour(o.Legend);
  screen.Write(Centred("LEGEND", 35));
  screen.SetTextColour(o.Frame);
  screen.Write(std::string(1, kSingleVertical));
  screen.SetTextColour(o.Legend);
  screen.Write(Centred("LEGEND", 35));
  screen.SetTextColour(o.Frame);
  screen.WriteLine(std::string(1, kDoubleVertical));

  FrameLine(screen, static_cast<char>(204), static_cast<char>(216), static_cast<char>(185));

  screen.Write(std::string(1, kDoubleVertical));
  for (int place = 1; place <= 2; ++place) {
    screen.SetTextColour(o.Integer);
    screen.Write(RightAligned(std::to_string(place), 4) + "> ");
    screen.SetTextColour(o.Name);
    screen.Write("NAME");
    screen.SetTextColour(o.Value);
    // Each half is 35 wide, to meet the frame lines: 4 for the number, 2 for the mark, 4 for NAME,
    // 24 for VALUE and a blank before the line.
    screen.Write(RightAligned("VALUE", 24));
    screen.SetTextColour(o.Frame);
    if (place == 1) {
      screen.Write(std::string(" ") + kSingleVertical);
    } else {
      screen.WriteLine(std::string(" ") + kDoubleVertical);
    }
  }

  FrameLine(screen, static_cast<char>(200), static_cast<char>(207), static_cast<char>(188));
}

// The case of the letter gives the direction. S is not handled here, as ColourScreen takes it
// first.
bool ApplyColourKey(OptionsRecord& o, int key) {
  switch (key) {
    case 'b': Step(o.Background, +1, 7); return true;
    case 'B': Step(o.Background, -1, 7); return true;
    case 'f': Step(o.Frame, +1, 15); return true;
    case 'F': Step(o.Frame, -1, 15); return true;
    case 'h': Step(o.Heading, +1, 15); return true;
    case 'H': Step(o.Heading, -1, 15); return true;
    case 'i': Step(o.Integer, +1, 15); return true;
    case 'I': Step(o.Integer, -1, 15); return true;
    case 'l': Step(o.Legend, +1, 15); return true;
    case 'L': Step(o.Legend, -1, 15); return true;
    case 'n': Step(o.Name, +1, 15); return true;
    case 'N': Step(o.Name, -1, 15); return true;
    case 'v': Step(o.Value, +1, 15); return true;
    case 'V': Step(o.Value, -1, 15); return true;
    default: return false;
  }
}

// The key list is written once from row 12 down, below the sample, so the loop can redraw the
// sample alone without clearing the screen.
void ColourScreen(InstallState& state) {
  Screen& screen = state.screen;
  screen.ClearScreen();
  screen.MoveCursor(12, 1);
  screen.WriteLine("Press lower case letters to increment colors, upper case to decrement.");
  screen.WriteLine("Press \"S\" to Save changes, <ESC> to exit");
  screen.WriteLine();
  screen.WriteLine();
  for (const char* line : {"B - Background", "F - Frame", "H - Heading", "I - Integer",
                           "L - Legend", "N - Name", "V - Value"}) {
    screen.WriteLine(line);
  }
  for (;;) {
    DrawColourSample(screen, state.options);
    int key = screen.ReadKey();
    if (key == kKeyEscape) break;
    if (key == 's' || key == 'S') {
      SaveOptions(state.services, state.options);
    } else {
      // The result is not needed: an unknown key leaves the options as they are and the same
      // sample is drawn again.
      ApplyColourKey(state.options, key);
    }
  }
  // The sample leaves its own background set, which would otherwise carry over into what is
  // written next.
  screen.SetTextBackground(kBlack);
}

}  // namespace zentary
