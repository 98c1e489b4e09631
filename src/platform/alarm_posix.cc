#include "platform/alarm.h"

#include <fcntl.h>
#include <unistd.h>

namespace zentary {

namespace {

class TerminalBellAlarm : public Alarm {
 public:
  void Tone(int, int) override {
    // A terminal has no tone of its own pitch and length; its bell is the nearest thing.
    int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    ssize_t written = ::write(fd, "\a", 1);
    (void)written;
    ::close(fd);
  }
};

}  // namespace

Alarm& TerminalBell() {
  static TerminalBellAlarm alarm;
  return alarm;
}

}  // namespace zentary
