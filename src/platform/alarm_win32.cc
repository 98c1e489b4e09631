// The alarm of a Windows host: the tone itself, at its pitch and for its length, while the
// program has a console (a scheduled run without one stays silent).

#include <windows.h>

#include "platform/alarm.h"

namespace zentary {

namespace {

class ConsoleBeep : public Alarm {
 public:
  void Tone(int hertz, int milliseconds) override {
    if (::GetConsoleWindow() == nullptr) return;
    if (hertz < 37 || hertz > 32767 || milliseconds <= 0) return;  // what Beep takes
    ::Beep(static_cast<DWORD>(hertz), static_cast<DWORD>(milliseconds));
  }
};

}  // namespace

Alarm& TerminalBell() {
  static ConsoleBeep alarm;
  return alarm;
}

}  // namespace zentary
