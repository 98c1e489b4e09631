#pragma once
// The summary at the top of the site's index: the board's name, the time of the last run, the
// totals and the leaders of each enabled activity list and of the best users, as horizontal
// bars in inline SVG with the name and the count as text beside them. No script; readable
// without the style sheet (the bars' colours are SVG attributes) and in a text browser (the
// leaders are an ordered list of names and counts, the bars carry no text).

#include <string>

#include "shared/options.h"
#include "view/board_stats.h"

namespace zentary {

// The summary's style sheet, in the PC colours the options give the colour lists.
std::string SummaryStyles(const OptionsRecord& options);

// The summary's markup, for the body of a page; the bars are drawn in the frame colour.
std::string SummaryMarkup(const BoardStats& stats, const OptionsRecord& options);

}  // namespace zentary
