#include "lists/bar_chart.h"

#include <algorithm>

namespace zentary {

int BarHalves(std::uint64_t count, std::uint64_t top, int halves) {
  if (count == 0 || top == 0) return 0;
  const std::uint64_t wanted = (count * static_cast<std::uint64_t>(halves) + top / 2) / top;
  return static_cast<int>(std::clamp<std::uint64_t>(wanted, 1, static_cast<std::uint64_t>(halves)));
}

void WriteChartFooter(OutputFile& file, const ListAppearance& a, std::vector<ColouredText> footer,
                      const std::string& busiestLabel, const std::string& busiestWhen,
                      std::uint64_t most, std::size_t inner) {
  if (most != 0) {
    footer.push_back({a.Legend, "   BUSIEST " + busiestLabel});
    footer.push_back({a.Value, busiestWhen});
    footer.push_back({a.Legend, " WITH "});
    footer.push_back({a.Value, std::to_string(most)});
    footer.push_back({a.Legend, " CALLS"});
  }
  WriteBoxRow(file, a, footer, inner);
  file.Write(BoxLine(box::kBottomLeft, box::kHorizontal, box::kBottomRight, 1, inner));
  WriteCreditLine(file, a);
}

}  // namespace zentary
