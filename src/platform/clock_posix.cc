// The local time of a POSIX host.

#include <cstdint>
#include <ctime>

#include "platform/clock.h"

namespace zentary {

namespace {

class LocalClock : public Clock {
 public:
  DateTime Now() override {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
  }
  DateTime NowWithOffset(int* utcOffsetMinutes) override {
    // The clock is read once and both results come from that reading, so a change of offset cannot
    // fall between them.
    return LocalTimeAt(static_cast<std::int64_t>(std::time(nullptr)), utcOffsetMinutes);
  }
};

}  // namespace

Clock& SystemClock() {
  static LocalClock clock;
  return clock;
}

// Uses the offset in force at the given moment, not today's. tm_gmtoff is in seconds, so 19800
// becomes 330 minutes.
DateTime LocalTimeAt(std::int64_t secondsSince1970, int* utcOffsetMinutes) {
  const auto when = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
  localtime_r(&when, &local);
  *utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace zentary
