#include "lists/bar_chart.h"

#include <algorithm>

namespace zentary {

int BarHalves(std::uint64_t count, std::uint64_t top, int halves) {
  if (count == 0 || top == 0) return 0;
  const std::uint64_t wanted = (count * static_cast<std::uint64_t>(halves) + top / 2) / top;
  return static_cast<int>(std::clamp<std::uint64_t>(wanted, 1, static_cast<std::uint64_t>(halves)));
}

}  // namespace zentary
