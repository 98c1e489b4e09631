// The local time of a Windows host.

#include <windows.h>

#include <cstdint>

#include "platform/clock.h"

namespace zentary {

namespace {

class LocalClock : public Clock {
 public:
  DateTime Now() override {
    SYSTEMTIME local;
    ::GetLocalTime(&local);
    // SYSTEMTIME holds the full year and months from 1, so nothing is added here.
    return DateTime{local.wYear, local.wMonth,  local.wDay,
                    local.wHour, local.wMinute, local.wSecond};
  }
  DateTime NowWithOffset(int* utcOffsetMinutes) override {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    constexpr std::int64_t kTicksPerSecond = 10000000;
    constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000;
    // A FILETIME is two 32-bit halves counting 100-nanosecond ticks from 1601. Taking off the
    // ticks up to 1970 and dividing gives whole seconds: 116444736010000000 becomes 1.
    const std::int64_t ticks = (static_cast<std::int64_t>(now.dwHighDateTime) << 32) |
                               now.dwLowDateTime;
    return LocalTimeAt((ticks - kTicksFrom1601To1970) / kTicksPerSecond, utcOffsetMinutes);
  }
};

}  // namespace

Clock& SystemClock() {
  static LocalClock clock;
  return clock;
}

// Goes from ticks to UTC fields, to local fields, and back to ticks, so that the offset is the
// difference of two tick counts. One hour east differs by 36000000000 ticks, which gives 60
// minutes.
DateTime LocalTimeAt(std::int64_t secondsSince1970, int* utcOffsetMinutes) {
  constexpr std::int64_t kTicksPerSecond = 10000000;
  constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000;
  const std::int64_t ticks = secondsSince1970 * kTicksPerSecond + kTicksFrom1601To1970;
  FILETIME utcFile;
  utcFile.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
  utcFile.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32);
  SYSTEMTIME utc{}, local{};
  FILETIME localFile = utcFile;
  // Each step needs the result of the one before, and the null argument means the machine's
  // current time zone.
  if (::FileTimeToSystemTime(&utcFile, &utc) &&
      ::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) &&
      ::SystemTimeToFileTime(&local, &localFile)) {
    const std::int64_t localTicks = (static_cast<std::int64_t>(localFile.dwHighDateTime) << 32) |
                                    localFile.dwLowDateTime;
    *utcOffsetMinutes = static_cast<int>((localTicks - ticks) / (kTicksPerSecond * 60));
  } else {
    // When a conversion fails, the UTC fields are returned with offset 0, so the pair still
    // agrees.
    local = utc;
    *utcOffsetMinutes = 0;
  }
  return DateTime{local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace zentary
