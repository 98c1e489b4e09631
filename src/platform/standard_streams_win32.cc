// Standard streams of a Windows host. Into a file or a pipe the streams are binary (the C
// library's text mode would change bytes on the way): the line-oriented console's text goes
// there in the machine's OEM code page with CR LF line ends, as Windows' own console programs
// write it (zentview's view of a list too), and UTF-8 documents (zentview's pages and JSON) as
// they are. The console is written in its own wide characters, whatever its code page;
// zentview's colours reach it through its virtual-terminal mode (set while the program runs
// and put back at its end) or, where that mode does nothing, through the console's text
// attributes.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/standard_streams.h"
#include "text/attribute_console.h"
#include "text/cp437.h"

namespace zentary {

namespace {

HANDLE OutputHandle() { return ::GetStdHandle(STD_OUTPUT_HANDLE); }

UINT g_originalCodePage = 0;
DWORD g_originalMode = 0;
bool g_consoleWriteFailed = false;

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
    if (!::WriteConsoleW(OutputHandle(), p, chunk, &written, nullptr) || written == 0) {
      g_consoleWriteFailed = true;
      return;
    }
    p += written;
    left -= written;
  }
}

std::wstring WideOfUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

// The console of standard output, for the writer of text with ANSI sequences.
class StandardOutputConsole : public AttributeConsole {
 public:
  bool EnableVirtualTerminal() override {
    HANDLE out = OutputHandle();
    DWORD mode = 0;
    if (!::GetConsoleMode(out, &mode) ||
        !::SetConsoleMode(out,
                          mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
      return false;  // a console before Windows 10's
    }
    // A console may take the mode and still show the sequences as characters (wine's does): a
    // sequence that changes nothing is written, and the cursor tells which it is.
    CONSOLE_SCREEN_BUFFER_INFO before;
    CONSOLE_SCREEN_BUFFER_INFO after;
    if (!::GetConsoleScreenBufferInfo(out, &before)) return false;
    const std::wstring probe = L"\x1b[m";
    WriteWide(probe);
    if (!::GetConsoleScreenBufferInfo(out, &after)) return false;
    if (after.dwCursorPosition.X == before.dwCursorPosition.X &&
        after.dwCursorPosition.Y == before.dwCursorPosition.Y) {
      return true;
    }
    DWORD done = 0;
    ::FillConsoleOutputCharacterW(out, L' ', static_cast<DWORD>(probe.size()),
                                  before.dwCursorPosition, &done);
    ::SetConsoleCursorPosition(out, before.dwCursorPosition);
    return false;
  }
  std::uint16_t TextAttribute() override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    return ::GetConsoleScreenBufferInfo(OutputHandle(), &info) ? info.wAttributes : 0x07;
  }
  void SetTextAttribute(std::uint16_t attribute) override {
    ::SetConsoleTextAttribute(OutputHandle(), attribute);
  }
  void WriteText(std::string_view utf8) override { WriteWide(WideOfUtf8(utf8)); }
  int CursorColumn() override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    return ::GetConsoleScreenBufferInfo(OutputHandle(), &info) ? info.dwCursorPosition.X : -1;
  }
};

// Appends `text` with every "\n" that follows no "\r" made "\r\n".
void AppendWithCrLf(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
    out += c;
  }
}

// Appends `wide` in the OEM code page with CR LF line ends.
void AppendOemWithCrLf(std::string& out, const std::wstring& wide) {
  const int length = static_cast<int>(wide.size());
  const int n = ::WideCharToMultiByte(CP_OEMCP, 0, wide.data(), length, nullptr, 0, "?", nullptr);
  std::string oem(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) ::WideCharToMultiByte(CP_OEMCP, 0, wide.data(), length, oem.data(), n, "?", nullptr);
  AppendWithCrLf(out, oem);
}

}  // namespace

void AppendRedirectedText(std::string& out, std::string_view cp437) {
  static const UINT oemCodePage = ::GetOEMCP();
  if (oemCodePage == 437 || cp437.empty()) return AppendWithCrLf(out, cp437);
  AppendOemWithCrLf(out, Cp437ToWide(cp437));
}

void AppendRedirectedUtf8(std::string& out, std::string_view utf8) {
  AppendOemWithCrLf(out, WideOfUtf8(utf8));
}

// A console shows the UTF-8 as it is (its output code page is UTF-8 while the program runs);
// a file or a pipe gets the OEM code page and CR LF, as standard output's console text does.
void WriteToStandardError(std::string_view utf8) {
  DWORD mode = 0;
  if (::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode)) {
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  } else {
    std::string redirected;
    AppendOemWithCrLf(redirected, WideOfUtf8(utf8));
    std::fwrite(redirected.data(), 1, redirected.size(), stderr);
  }
  std::fflush(stderr);
}

void PrepareStandardStreams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  ::_setmode(::_fileno(stdin), _O_BINARY);
  if (!::GetConsoleMode(OutputHandle(), &g_originalMode)) return;
  g_originalCodePage = ::GetConsoleOutputCP();
  ::SetConsoleOutputCP(CP_UTF8);
  ::SetConsoleMode(OutputHandle(),
                   g_originalMode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  std::atexit(RestoreConsole);
}

bool StandardOutputFailed() { return g_consoleWriteFailed || std::ferror(stdout) != 0; }

long ReadStandardInput(char* buffer, std::size_t n) {
  const std::size_t got = std::fread(buffer, 1, n, stdin);
  if (got == 0 && std::ferror(stdin) != 0) return -1;
  return static_cast<long>(got);
}

bool StandardOutputIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(OutputHandle(), &mode) != 0;
}

void WriteToTerminal(std::string_view cp437) {
  std::fflush(stdout);
  WriteWide(Cp437ToWide(cp437));
}

// The console's virtual-terminal mode shows the ANSI sequences where it can; elsewhere the
// console's attributes show their colours.
void WriteUtf8ToTerminal(std::string_view utf8) {
  std::fflush(stdout);
  if (utf8.empty()) return;
  static StandardOutputConsole console;
  static AnsiTextWriter writer(console);
  writer.Write(utf8);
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
