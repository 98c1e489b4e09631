// The local time of a Windows host.

#include <windows.h>

#include "platform/clock.h"

namespace zentary {

namespace {

class LocalClock : public Clock {
 public:
  DateTime Now() override {
    SYSTEMTIME local;
    ::GetLocalTime(&local);
    return DateTime{local.wYear, local.wMonth, local.wDay,
                    local.wHour, local.wMinute, local.wSecond};
  }
};

}  // namespace

Clock& SystemClock() {
  static LocalClock clock;
  return clock;
}

}  // namespace zentary
