#pragma once
// The title of a list as its screen shows it.

#include <string>

#include "view/screen_grid.h"

namespace zentary {

// The text of the second row (the title line of every list) without the blanks and box lines
// around it, in code page 437; empty when there is none.
std::string ScreenTitle(const ScreenGrid& screen);

// The column titles of a triple list (its fourth row, between the double lines), joined by
// ", " in code page 437; empty when that row holds none.
std::string ScreenColumnTitles(const ScreenGrid& screen);

}  // namespace zentary
