#pragma once
// The console and the alarm of a full-screen program, both going through its screen: console
// text is written at the screen's cursor, and the alarm is the backend's beep (the terminal
// bell), never a write to standard output.

#include "platform/alarm.h"
#include "platform/console.h"
#include "screen/screen.h"

namespace zentary {

class ScreenConsole : public Console {
 public:
  explicit ScreenConsole(Screen& screen) : screen_(screen) {}
  // "\n" ends a line (CR LF on the screen).
  void Write(std::string_view text) override;
  void ClearScreen() override { screen_.ClearScreen(); }
  void Flush() override { screen_.Present(); }

 private:
  Screen& screen_;
};

class ScreenAlarm : public Alarm {
 public:
  explicit ScreenAlarm(Screen& screen) : screen_(screen) {}
  void Tone(int, int) override { screen_.Beep(); }

 private:
  Screen& screen_;
};

}  // namespace zentary
