#include "platform/console.h"

#include <unistd.h>

#include <cstdio>

#include "platform/cp437.h"

namespace zentary {

namespace {

class StdoutConsole : public Console {
 public:
  void Write(std::string_view text) override {
    std::string utf8 = Cp437ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  }
  void ClearScreen() override {
    if (::isatty(STDOUT_FILENO)) std::fputs("\x1b[2J\x1b[H", stdout);
  }
  void Flush() override { std::fflush(stdout); }
};

}  // namespace

Console& StandardConsole() {
  static StdoutConsole console;
  return console;
}

}  // namespace zentary
