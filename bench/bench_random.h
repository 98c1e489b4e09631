#pragma once
// The small, fully specified generator of the benchmarks' boards, so that every machine
// writes the same bytes from the same seed.

#include <cstdint>

namespace zentary::bench {

struct Random {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Next() % n); }
  bool Percent(std::uint32_t p) { return Below(100) < p; }
};

}  // namespace zentary::bench
