#pragma once
// The screen of a list file as one self-contained HTML5 page: a <pre> block of 80 columns in
// which every run of one PC attribute is a span of the classes of its colours.

#include <string>
#include <string_view>

#include "view/screen_grid.h"

namespace zentary {

// The page of `screen`, titled `title` (code page 437). The text of the <pre> block is the
// screen's rows joined by "\n", so a plain list file reads the same in the page. A page of a
// site gets a link above the block back to its index, the page `index` (none when empty). On
// a screen narrower than 80 columns the block scrolls within its own box.
std::string RenderHtml(const ScreenGrid& screen, std::string_view title,
                       std::string_view index = {});

}  // namespace zentary
