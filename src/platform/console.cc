#include "platform/console.h"

#include <unistd.h>

#include <cstdio>

#include "platform/cp437.h"

namespace zentary {

namespace {

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 128) return false;
  }
  return true;
}

class StdoutConsole : public Console {
 public:
  StdoutConsole() {
    // Into a file or a pipe (cron, the board's batch job) a run writes a line per call: write
    // it out in large blocks. A terminal keeps its line buffering, so progress shows.
    if (!::isatty(STDOUT_FILENO)) std::setvbuf(stdout, nullptr, _IOFBF, 64 * 1024);
  }
  void Write(std::string_view text) override {
    if (text.empty()) return;  // an empty view may hold no pointer, which fwrite may not take
    if (IsAscii(text)) {
      std::fwrite(text.data(), 1, text.size(), stdout);
      return;
    }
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
