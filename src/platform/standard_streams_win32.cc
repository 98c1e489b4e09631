// Standard streams of a Windows host. Into a file or a pipe the bytes go as they are (the C
// library's text mode would turn "\n" into "\r\n"), so that the output is the same as on other
// systems; the console is written in its own wide characters, whatever its code page. Text
// that is UTF-8 already (zentview's) reaches the console through its UTF-8 code page and its
// ANSI sequences, both set while the program runs and put back at its end.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/standard_streams.h"

namespace zentary {

namespace {

HANDLE OutputHandle() { return ::GetStdHandle(STD_OUTPUT_HANDLE); }

UINT g_originalCodePage = 0;
DWORD g_originalMode = 0;

void RestoreConsole() {
  std::fflush(stdout);
  ::SetConsoleOutputCP(g_originalCodePage);
  ::SetConsoleMode(OutputHandle(), g_originalMode);
}

void WriteWide(const std::wstring& wide) {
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

}  // namespace

void PrepareStandardStreams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  ::_setmode(::_fileno(stdin), _O_BINARY);
  if (!::GetConsoleMode(OutputHandle(), &g_originalMode)) return;
  g_originalCodePage = ::GetConsoleOutputCP();
  ::SetConsoleOutputCP(CP_UTF8);
  ::SetConsoleMode(OutputHandle(), g_originalMode | ENABLE_PROCESSED_OUTPUT |
                                       ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  std::atexit(RestoreConsole);
}

bool StandardOutputIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(OutputHandle(), &mode) != 0;
}

void WriteToTerminal(std::string_view cp437) {
  std::fflush(stdout);
  WriteWide(Cp437ToWide(cp437));
}

// The console takes the ANSI sequences while the program runs (PrepareStandardStreams).
void WriteUtf8ToTerminal(std::string_view utf8) {
  std::fflush(stdout);
  if (utf8.empty()) return;
  const int size = static_cast<int>(utf8.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  WriteWide(wide);
}

void WriteToTerminalInColour(std::string_view cp437, int pcColour) {
  // The console's own attributes are the PC's: the colour replaces the foreground only.
  std::fflush(stdout);
  CONSOLE_SCREEN_BUFFER_INFO info;
  const bool known = ::GetConsoleScreenBufferInfo(OutputHandle(), &info) != 0;
  const WORD before = known ? info.wAttributes : 0x07;
  ::SetConsoleTextAttribute(OutputHandle(), static_cast<WORD>((before & 0xF0) | (pcColour & 0x0F)));
  WriteToTerminal(cp437);
  ::SetConsoleTextAttribute(OutputHandle(), before);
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
