#pragma once
// The alarm tone. It never writes to standard output.

namespace zentary {

class Alarm {
 public:
  virtual ~Alarm() = default;
  virtual void Tone(int hertz, int milliseconds) = 0;
};

// The bell of the controlling terminal, when the program has one.
Alarm& TerminalBell();

}  // namespace zentary
