#pragma once
// Values of old files are tested against the range of their setting as they are stored: a
// value that the old release could not have written ends the program with the run-time error
// report before any file is rewritten.

#include <cstdint>
#include <string>

namespace zentary {

// The run-time error number of a value outside its range.
inline constexpr int kRangeCheckError = 201;

// Throws the run-time error 201 naming `fileName` and, after a comma, `what` was wrong.
[[noreturn]] void ThrowRangeError(const std::string& fileName, const std::string& what);

// Returns `value` when it lies in `low` to `high`; otherwise the run-time error 201 for
// `fileName`, saying which setting (`what`) had which value.
std::int64_t CheckRange(std::int64_t value, std::int64_t low, std::int64_t high,
                        const std::string& fileName, const std::string& what);

}  // namespace zentary
