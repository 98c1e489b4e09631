#pragma once
// The OS side of standard input, output and error for the line-oriented console: what
// differs between a terminal and a file or a pipe. One implementation per OS.

#include <cstddef>
#include <string>
#include <string_view>

namespace zentary {

// Sets the standard streams up for the console, once: bytes pass as they are (no line end
// is changed on the way). A standard stream that the program was started without (closed,
// as `>&-` leaves it) is kept closed to the files the program opens, so that none of them
// receives console text, and every write to standard output then fails.
void PrepareStandardStreams();
// True once a write to standard output (a file, a pipe or the terminal) has failed.
bool StandardOutputFailed();
// Reads up to `n` bytes of standard input as they are; 0 at its end, -1 when the read failed.
long ReadStandardInput(char* buffer, std::size_t n);
// Appends code page 437 text in the form it takes in a file or a pipe of standard output:
// UTF-8 with "\n" line ends on POSIX; on Windows the machine's OEM code page with CR LF line
// ends, as `type` and the programs of a Windows console read it (a character the OEM code page
// lacks becomes the system's nearest one, or "?"). At most three bytes for every byte of
// `cp437`.
void AppendRedirectedText(std::string& out, std::string_view cp437);
// Appends UTF-8 console text (a viewer's rendering of a list, "\n" line ends) in the form the
// console text above takes in a file or a pipe: as it is on POSIX; on Windows in the machine's
// OEM code page with CR LF line ends.
void AppendRedirectedUtf8(std::string& out, std::string_view utf8);
// Writes UTF-8 text with "\n" line ends to standard error, in the form the host's console
// programs write there: as it is on POSIX; on Windows as it is to a console, and into a file or
// a pipe in the machine's OEM code page with CR LF line ends.
void WriteToStandardError(std::string_view utf8);
// True when standard output is a terminal that someone watches, not a file or a pipe.
bool StandardOutputIsTerminal();
// Shows code page 437 text on the terminal of standard output.
void WriteToTerminal(std::string_view cp437);
// Shows code page 437 text in a PC text colour (0 to 15) on the terminal of standard output,
// leaving the terminal's colours as they were after it.
void WriteToTerminalInColour(std::string_view cp437, int pcColour);
// Shows UTF-8 text that holds ANSI colour sequences (SGR) and "\n" line ends, a viewer's
// rendering of a list file, on the terminal of standard output.
void WriteUtf8ToTerminal(std::string_view utf8);
// Erases the display of the terminal of standard output.
void ClearTerminal();

}  // namespace zentary
