#pragma once
// Pick lists: a framed window of items in one or more columns with a highlight moved by the
// arrows, PgUp, PgDn, Home and End; Enter chooses the highlighted item, Esc ends without a
// choice, and a printable character chooses at once the first item, from the highlighted one
// on and wrapping around, whose text (leading blanks removed) begins with it, compared without
// regard to case: both go through the national upper-casing of code page 437, so that Ü finds
// ü. A character that begins no item is ignored.

#include <cstdint>
#include <string>
#include <vector>

#include "screen/framed_window.h"
#include "screen/screen.h"

namespace zentary {

struct PickColours {
  std::uint8_t item = 0x07;
  std::uint8_t frame = 0x07;
  std::uint8_t header = 0x07;
  std::uint8_t highlight = 0x70;
  std::uint8_t alternateItem = 0x07;
  std::uint8_t alternateHighlight = 0x70;
};

struct PickList {
  ScreenRect frame;    // corners of the window, frame included
  std::string header;  // shown in the top frame line; empty for none
  int columns = 1;     // items side by side, filled row by row
  PickColours colours;
  std::vector<std::string> items;  // code page 437 texts; each is cut to its column width
  int highlighted = 1;             // item number (1-based): where the highlight starts and ends
};

enum class PickOutcome {
  kChosen,      // Enter or a letter chose `highlighted`
  kAbandoned,   // Esc
  kCannotOpen,  // no items, or a window that does not fit on the screen
};

// Runs the pick list until a choice or Esc and leaves `highlighted` on the item highlighted
// at the end. The screen under the window is put back afterwards.
PickOutcome RunPickList(Screen& screen, PickList& list);

// The item that a letter search for `key` finds, starting at item `from` and wrapping around;
// 0 when no item begins with that character.
int FindPickItem(const std::vector<std::string>& items, int from, unsigned char key);

}  // namespace zentary
