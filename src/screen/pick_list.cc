/*
 * Runs a modal pick list inside a framed window. RunPickList derives the layout once from the
 * frame, then loops: it scrolls so that the highlight is visible, redraws the items, reads one
 * key, and moves the highlight or ends. Typed characters go through FindPickItem, which can also
 * be called on its own. Item numbers count from 1, while rows and vector indexes count from 0,
 * hence the conversions by one.
 */
#include "screen/pick_list.h"

#include <algorithm>

#include "screen/keys.h"
#include "text/national_upper.h"

namespace zentary {

namespace {

struct Layout {
  int top, left, rows, columnWidth, columns;
};

Layout PickLayout(const PickList& list) {
  int columns = std::max(1, list.columns);
  // Frame columns 10 to 50 leave 39 inside; two columns get 19 each, and the spare one stays blank
  // at the right.
  int innerWidth = list.frame.right - list.frame.left - 1;
  return Layout{list.frame.top + 1, list.frame.left + 1, list.frame.bottom - list.frame.top - 1,
                std::max(1, innerWidth / columns), columns};
}

void DrawItems(Screen& screen, const PickList& list, const Layout& layout, int firstRow) {
  int innerWidth = list.frame.right - list.frame.left - 1;
  for (int r = 0; r < layout.rows; ++r) {
    // Blanking the whole row first wipes what an earlier scroll position left where there is now
    // no item, and the spare columns too.
    std::string blank(static_cast<std::size_t>(innerWidth), ' ');
    screen.WriteAt(blank, layout.top + r, layout.left, list.colours.item);
    for (int c = 0; c < layout.columns; ++c) {
      int index = (firstRow + r) * layout.columns + c;  // 0-based
      if (index >= static_cast<int>(list.items.size())) break;
      std::string text = list.items[static_cast<std::size_t>(index)];
      // Cuts a long text or pads a short one, so the highlight bar spans the full column.
      text.resize(static_cast<std::size_t>(layout.columnWidth), ' ');
      std::uint8_t attr = index + 1 == list.highlighted ? list.colours.highlight
                                                        : list.colours.item;
      screen.WriteAt(text, layout.top + r, layout.left + c * layout.columnWidth, attr);
    }
  }
}

}  // namespace

int FindPickItem(const std::vector<std::string>& items, int from, unsigned char key) {
  int n = static_cast<int>(items.size());
  if (n == 0) return 0;
  // With 5 items and `from` 4, the items are tried in the order 4, 5, 1, 2, 3; a `from` out of
  // range is moved to the nearest item.
  int start = std::clamp(from, 1, n) - 1;
  for (int i = 0; i < n; ++i) {
    int index = (start + i) % n;
    const std::string& text = items[static_cast<std::size_t>(index)];
    std::size_t first = text.find_first_not_of(' ');
    // An item that is empty or all blanks has no first character to compare, so no key finds it.
    if (first == std::string::npos) continue;
    if (NationalUpper(static_cast<unsigned char>(text[first])) == NationalUpper(key)) {
      return index + 1;
    }
  }
  return 0;
}

PickOutcome RunPickList(Screen& screen, PickList& list) {
  int n = static_cast<int>(list.items.size());
  if (n == 0 || !FitsOnScreen(list.frame)) return PickOutcome::kCannotOpen;
  Layout layout = PickLayout(list);
  list.highlighted = std::clamp(list.highlighted, 1, n);

  FramedWindow window = OpenFramedWindow(screen, list.frame, list.colours.frame, list.header,
                                         list.colours.header, list.colours.item);
  CursorShape shape = screen.image().cursorShape;
  screen.SetCursorShape(CursorShape::kHidden);
  // Rounds up so that a partly filled last row counts: 7 items in 3 columns take 3 rows.
  int totalRows = (n + layout.columns - 1) / layout.columns;
  int page = layout.rows * layout.columns;
  int firstRow = 0;
  PickOutcome outcome = PickOutcome::kAbandoned;
  for (bool done = false; !done;) {
    // Scrolls only as far as needed: with 5 rows shown from row 0, a highlight on row 7 gives
    // firstRow 3, showing rows 3 to 7. The clamp keeps blank rows from appearing below the list
    // while earlier items could fill them.
    int row = (list.highlighted - 1) / layout.columns;
    if (row < firstRow) firstRow = row;
    if (row >= firstRow + layout.rows) firstRow = row - layout.rows + 1;
    firstRow = std::clamp(firstRow, 0, std::max(0, totalRows - layout.rows));
    DrawItems(screen, list, layout, firstRow);

    int key = screen.ReadKey();
    int& h = list.highlighted;
    switch (key) {
      case kKeyUp:
        if (h - layout.columns >= 1) h -= layout.columns;
        break;
      case kKeyDown:
        // The highlight keeps its column or stays put: with 7 items in 3 columns, Down on item 5
        // would need item 8 and does nothing.
        if (h + layout.columns <= n) h += layout.columns;
        break;
      case kKeyLeft:
        if (layout.columns > 1 && h > 1) --h;
        break;
      case kKeyRight:
        if (layout.columns > 1 && h < n) ++h;
        break;
      case kKeyPageUp: h = std::max(1, h - page); break;
      case kKeyPageDown: h = std::min(n, h + page); break;
      case kKeyHome: h = 1; break;
      case kKeyEnd: h = n; break;
      case kKeyEnter:
        outcome = PickOutcome::kChosen;
        done = true;
        break;
      case kKeyEscape:
        outcome = PickOutcome::kAbandoned;
        done = true;
        break;
      default:
        if (IsCharacterKey(key)) {
          // The search starts at the highlighted item itself, so typing its first character
          // chooses it rather than a later match.
          int found = FindPickItem(list.items, h, static_cast<unsigned char>(key));
          if (found != 0) {
            h = found;
            outcome = PickOutcome::kChosen;
            done = true;
          }
        }
    }
  }
  CloseFramedWindow(screen, window);
  screen.SetCursorShape(shape);
  return outcome;
}

}  // namespace zentary
