#include "view/terminal_render.h"

#include "text/cp437.h"
#include "text/pc_colours.h"

namespace zentary {

namespace {

constexpr const char* kReset = "\x1b[0m";

std::string AttributeSequence(std::uint8_t attribute) {
  if (attribute == kDefaultAttribute) return kReset;
  const int foreground = ForegroundOf(attribute);
  // 90-97 are the bright foregrounds; bold (1) would change the type on many terminals.
  const int foregroundCode = (foreground >= 8 ? 90 : 30) + AnsiColourOfPc(foreground & 7);
  const int backgroundCode = 40 + AnsiColourOfPc(BackgroundOf(attribute));
  return "\x1b[0;" + std::to_string(foregroundCode) + ";" + std::to_string(backgroundCode) +
         (BlinksIn(attribute) ? ";5m" : "m");
}

}  // namespace

std::string RenderForTerminal(const ScreenGrid& screen, bool colours) {
  std::string out;
  for (std::size_t r = 0; r < screen.rows.size(); ++r) {
    const ScreenRow& row = screen.rows[r];
    std::uint8_t current = kDefaultAttribute;
    for (const Cell& cell : row) {
      if (colours && cell.attribute != current) {
        current = cell.attribute;
        out += AttributeSequence(current);
      }
      AppendGlyphUtf8(out, cell.character);
    }
    // Reset before the line end, so that the terminal fills nothing in the file's colours and
    // a view cut short leaves it as it was.
    if (current != kDefaultAttribute) out += kReset;
    // A last row without a line end gets one, so the shell's prompt starts on a line of its own.
    if (r + 1 < screen.rows.size() || !row.empty()) out += '\n';
  }
  if (colours) out += kReset;
  return out;
}

}  // namespace zentary
