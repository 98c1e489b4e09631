// Standard streams of a Windows host. Into a file or a pipe the bytes go as they are (the C
// library's text mode would turn "\n" into "\r\n"), so that the output is the same as on other
// systems; the console is written in its own wide characters, whatever its code page.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/standard_streams.h"

namespace zentary {

namespace {

HANDLE OutputHandle() { return ::GetStdHandle(STD_OUTPUT_HANDLE); }

}  // namespace

void PrepareStandardStreams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  ::_setmode(::_fileno(stdin), _O_BINARY);
}

bool StandardOutputIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(OutputHandle(), &mode) != 0;
}

void WriteToTerminal(std::string_view cp437) {
  std::fflush(stdout);
  std::wstring wide = Cp437ToWide(cp437);
  const wchar_t* p = wide.data();
  std::size_t left = wide.size();
  while (left > 0) {
    DWORD written = 0;
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 16 * 1024));
    if (!::WriteConsoleW(OutputHandle(), p, chunk, &written, nullptr) || written == 0) return;
    p += written;
    left -= written;
  }
}

void ClearTerminal() {
  HANDLE out = OutputHandle();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(out, &info)) return;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  const COORD origin{0, 0};
  DWORD done = 0;
  ::FillConsoleOutputCharacterW(out, L' ', cells, origin, &done);
  ::FillConsoleOutputAttribute(out, info.wAttributes, cells, origin, &done);
  ::SetConsoleCursorPosition(out, origin);
}

}  // namespace zentary
