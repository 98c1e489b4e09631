// Standard streams of a POSIX host: a terminal takes UTF-8 and the ANSI screen clear.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/standard_streams.h"
#include "text/cp437.h"
#include "text/pc_colours.h"

namespace zentary {

namespace {

// A descriptor of the standard streams that is closed gets /dev/null in its place, opened so
// that standard output still takes no byte (opened for reading only, every write to it fails
// as on a closed descriptor); otherwise the first file the program opens would get it.
void HoldClosedStream(int fd, int flags) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return;
  const int opened = ::open("/dev/null", flags);
  if (opened < 0 || opened == fd) return;
  ::dup2(opened, fd);
  ::close(opened);
}

}  // namespace

void PrepareStandardStreams() {
  // In order: the lowest free descriptor is the one that an open takes.
  HoldClosedStream(STDIN_FILENO, O_RDONLY);
  HoldClosedStream(STDOUT_FILENO, O_RDONLY);
  HoldClosedStream(STDERR_FILENO, O_WRONLY);
}

bool StandardOutputFailed() { return std::ferror(stdout) != 0; }

long ReadStandardInput(char* buffer, std::size_t n) {
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, n);
    if (got >= 0) return static_cast<long>(got);
    if (errno != EINTR) return -1;
  }
}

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
