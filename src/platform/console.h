#pragma once
// The line-oriented console of the programs that run without a dialogue. Texts are code page
// 437; a terminal shows them in Unicode, and a file or a pipe receives them in the system's
// form (AppendRedirectedText): UTF-8 on POSIX, the OEM code page with CR LF on Windows.

#include <cstddef>
#include <string>
#include <string_view>

namespace zentary {

class Console {
 public:
  virtual ~Console() = default;
  virtual void Write(std::string_view text) = 0;
  // Writes console text that is UTF-8 already (a rendering in which every code page 437 byte,
  // control codes too, is its glyph): a terminal shows it, and a file or a pipe receives it in
  // the system's form (AppendRedirectedUtf8). A console that converts code page 437 passes it
  // unchanged; the others take it back to code page 437.
  virtual void WriteUtf8(std::string_view utf8);
  // Writes a UTF-8 document (an HTML page, JSON): a terminal shows it, and a file or a pipe
  // receives its bytes as they are, on every system.
  virtual void WriteDocument(std::string_view utf8) { WriteUtf8(utf8); }
  // True when the output is a terminal that someone watches, not a file or a pipe.
  virtual bool IsTerminal() const { return false; }
  // Erases the display (only where there is one to erase).
  virtual void ClearScreen() = 0;
  // Writes out what is buffered.
  virtual void Flush() {}
  // Writes text in a PC text colour (0 to 15) where the console shows colours (a terminal),
  // and as plain text elsewhere (a file or a pipe).
  virtual void WriteInColour(std::string_view text, int /*pcColour*/) { Write(text); }
  // Writes a complaint of the program about how it was started (an argument it does not take,
  // no terminal to draw on) where such complaints go: standard error, after all that was
  // written before. The text is UTF-8 (an argument as given).
  virtual void WriteError(std::string_view text) { Write(text); }
  // Reads a line typed on the keyboard (standard input), without its line end, once what was
  // written has been flushed. False when the input has ended.
  virtual bool ReadLine(std::string* line) {
    line->clear();
    return false;
  }
  // Reads up to `n` bytes of standard input as they are, for a program that reads a file
  // from it; 0 at its end. A failed read is the run-time error report.
  virtual std::size_t ReadInput(char* buffer, std::size_t n) {
    (void)buffer;
    (void)n;
    return 0;
  }
  // True once a write of the output has failed (a full disk, a closed descriptor): some of
  // the text is lost.
  virtual bool OutputFailed() { return false; }
  void WriteLine(std::string_view text = {}) {
    Write(text);
    Write("\n");
  }
};

// Standard output. A screen clear erases the display only when it is a terminal.
Console& StandardConsole();

// The end of a program's output: writes out what is buffered and returns `exitCode`; when a
// write of the output failed, says so instead on standard error, with the run-time error
// line of error 101 for standard output, and returns 101. Every program's main ends with it.
int FinishOutput(Console& console, int exitCode);

}  // namespace zentary
