/*
 * Finds the processor's vector level once and combines it with an adjustable limit. Scans get the
 * lower of the two, which relies on the enumerators rising with capability.
 */
#include "platform/vector_level.h"

#include <algorithm>
#include <atomic>

namespace zentary {

namespace {
// Starts at the highest level, so it restricts nothing until LimitVectorLevel is called.
std::atomic<int> g_limit{static_cast<int>(VectorLevel::kAvx512Vbmi)};
}  // namespace

VectorLevel DetectedVectorLevel() {
  static const VectorLevel detected = [] {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // Tested from widest to narrowest, as the first match wins.
    if (__builtin_cpu_supports("avx512bw")) {
      bool tables = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("gfni");
      return tables ? VectorLevel::kAvx512Vbmi : VectorLevel::kAvx512;
    }
    if (__builtin_cpu_supports("avx2")) return VectorLevel::kAvx2;
#endif
#if defined(__SSE2__)
    return VectorLevel::kSse2;
#else
    return VectorLevel::kPlain;
#endif
  }();
  return detected;
}

VectorLevel UsableVectorLevel() {
  return static_cast<VectorLevel>(
      std::min(static_cast<int>(DetectedVectorLevel()), g_limit.load(std::memory_order_relaxed)));
}

void LimitVectorLevel(VectorLevel level) {
  g_limit.store(static_cast<int>(level), std::memory_order_relaxed);
}

}  // namespace zentary
