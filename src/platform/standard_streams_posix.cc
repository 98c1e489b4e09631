// Standard streams of a POSIX host: a terminal takes UTF-8 and the ANSI screen clear.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/standard_streams.h"
#include "text/cp437.h"
#include "text/pc_colours.h"

namespace zentary {

void PrepareStandardStreams() {}

void AppendRedirectedText(std::string& out, std::string_view cp437) {
  AppendCp437AsUtf8(out, cp437);
}

void AppendRedirectedUtf8(std::string& out, std::string_view utf8) { out.append(utf8); }

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) != 0; }

void WriteToStandardError(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

void WriteToTerminal(std::string_view cp437) {
  std::string utf8 = Cp437ToUtf8(cp437);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

void WriteToTerminalInColour(std::string_view cp437, int pcColour) {
  // The bright colours (8 to 15) are the aixterm foregrounds 90 to 97, as a 16-colour
  // terminal shows them.
  const int code = (pcColour & 8 ? 90 : 30) + AnsiColourOfPc(pcColour);
  std::fprintf(stdout, "\x1b[%dm", code);
  WriteToTerminal(cp437);
  std::fputs("\x1b[0m", stdout);
}

void WriteUtf8ToTerminal(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

void ClearTerminal() { std::fputs("\x1b[2J\x1b[H", stdout); }

}  // namespace zentary
