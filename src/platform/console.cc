#include "platform/console.h"

#include <cstdio>
#include <iostream>

#include "platform/run_error.h"
#include "platform/standard_streams.h"
#include "text/cp437.h"

namespace zentary {

namespace {

class StdoutConsole : public Console {
 public:
  StdoutConsole() : terminal_((PrepareStandardStreams(), StandardOutputIsTerminal())) {
    if (!terminal_) buffer_.reserve(kBufferSize);
  }
  ~StdoutConsole() override { Flush(); }

  void Write(std::string_view text) override {
    if (text.empty()) return;  // an empty view may hold no pointer, which fwrite may not take
    // A terminal gets every text at once, so progress shows. Into a file or a pipe (cron, the
    // board's batch job) a run writes a line per call: they are gathered here and written out
    // in large blocks.
    if (terminal_) return WriteToTerminal(text);
    // The redirected form takes at most three bytes for a character of code page 437.
    if (buffer_.size() + 3 * text.size() > kBufferSize) {
      WriteBuffer();
      if (3 * text.size() > kBufferSize) {
        std::string whole;
        AppendRedirectedText(whole, text);
        return WriteOut(whole);
      }
    }
    AppendRedirectedText(buffer_, text);
  }
  void WriteInColour(std::string_view text, int pcColour) override {
    if (!terminal_) return Write(text);
    WriteToTerminalInColour(text, pcColour);
  }
  void WriteUtf8(std::string_view utf8) override {
    if (utf8.empty()) return;
    WriteBuffer();
    if (terminal_) return WriteUtf8ToTerminal(utf8);
    std::string redirected;
    AppendRedirectedUtf8(redirected, utf8);
    WriteOut(redirected);
  }
  void WriteDocument(std::string_view utf8) override {
    if (utf8.empty()) return;
    WriteBuffer();
    if (terminal_) return WriteUtf8ToTerminal(utf8);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  }
  bool IsTerminal() const override { return terminal_; }
  void ClearScreen() override {
    if (terminal_) ClearTerminal();
  }
  // Also before anything else writes to standard output or standard error.
  void Flush() override {
    WriteBuffer();
    std::fflush(stdout);
  }
  void WriteError(std::string_view text) override {
    Flush();
    WriteToStandardError(text);
  }
  std::size_t ReadInput(char* buffer, std::size_t n) override {
    const long got = ReadStandardInput(buffer, n);
    if (got < 0) ThrowRunError(kDiskReadError, "standard input");
    return static_cast<std::size_t>(got);
  }
  bool OutputFailed() override { return StandardOutputFailed(); }
  bool ReadLine(std::string* line) override {
    Flush();
    line->clear();
    if (!std::getline(std::cin, *line)) return false;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
  }

 private:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  static void WriteOut(const std::string& utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  }
  void WriteBuffer() {
    if (buffer_.empty()) return;
    std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    buffer_.clear();
  }

  const bool terminal_;
  std::string buffer_;
};

}  // namespace

void Console::WriteUtf8(std::string_view utf8) { Write(Utf8ToCp437(utf8)); }

Console& StandardConsole() {
  static StdoutConsole console;
  return console;
}

int FinishOutput(Console& console, int exitCode) {
  console.Flush();
  if (!console.OutputFailed()) return exitCode;
  console.WriteError(
      RunErrorLine(kDiskWriteError, DosErrorText(kDiskWriteError), "standard output") + "\n");
  return kDiskWriteError;
}

}  // namespace zentary
