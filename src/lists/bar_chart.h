#pragma once
// What the bar charts of the bulletins share: the blocks of code page 437 they are drawn with,
// the length of a bar and the closing lines of the box.

#include <cstdint>
#include <string>
#include <vector>

#include "lists/list_layout.h"

namespace zentary {

namespace block {
inline constexpr char kFull = '\xDB';        // █
inline constexpr char kLowerHalf = '\xDC';   // ▄
inline constexpr char kLeftHalf = '\xDD';    // ▌
inline constexpr char kAxis = '\xB3';        // │
inline constexpr char kAxisTick = '\xB4';    // ┤
inline constexpr char kAxisCorner = '\xC0';  // └
inline constexpr char kAxisLine = '\xC4';    // ─
}  // namespace block

// The length in half blocks of the bar of `count` on a scale whose top, `top`, is `halves`
// half blocks long: rounded to the nearest half, and at least one half for a count above 0,
// so that no call goes unseen; 0 for a count of 0 or a scale of 0.
int BarHalves(std::uint64_t count, std::uint64_t top, int halves);

// Closes a chart's box of `inner` columns: the row `footer` (the chart's totals), followed by
// "   BUSIEST <busiestLabel><busiestWhen> WITH <most> CALLS" when `most` is above 0, then the
// bottom line and the credit line.
void WriteChartFooter(OutputFile& file, const ListAppearance& a, std::vector<ColouredText> footer,
                      const std::string& busiestLabel, const std::string& busiestWhen,
                      std::uint64_t most, std::size_t inner);

}  // namespace zentary
