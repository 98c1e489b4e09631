#pragma once
// A file's time set far ahead through the host itself: std::filesystem's setter cuts such a
// time on some hosts.

#include <string>

namespace zentary::testing {

// Dates the file 2400-01-01, past the reach of 64 bits of nanoseconds since 1970; false when
// the host refused.
bool DateFarAhead(const std::string& path);

}  // namespace zentary::testing
