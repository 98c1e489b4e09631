/*
 * Builds the range error for values and record counts of old files; CheckRange passes good values
 * through, so it can wrap a read.
 */
#include "convert/range_check.h"

#include "platform/run_error.h"

namespace zentary {

void ThrowRangeError(const std::string& fileName, const std::string& what) {
  throw RunError(kRangeCheckError, "Runtime error " + std::to_string(kRangeCheckError) +
                                       ": range check error: " + fileName + ", " + what);
}

std::int64_t CheckRange(std::int64_t value, std::int64_t low, std::int64_t high,
                        const std::string& fileName, const std::string& what) {
  if (value < low || value > high) {
    ThrowRangeError(fileName, what + " " + std::to_string(value));
  }
  return value;
}

}  // namespace zentary
