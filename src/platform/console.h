#pragma once
// The line-oriented console of the programs that run without a dialogue. Texts are code page
// 437; standard output receives them as UTF-8, whether it is a terminal, a pipe or a file.

#include <string>
#include <string_view>

namespace zentary {

class Console {
 public:
  virtual ~Console() = default;
  virtual void Write(std::string_view text) = 0;
  // Erases the display (only where there is one to erase).
  virtual void ClearScreen() = 0;
  // Writes out what is buffered.
  virtual void Flush() {}
  void WriteLine(std::string_view text = {}) {
    Write(text);
    Write("\n");
  }
};

// Standard output. A screen clear erases the display only when it is a terminal.
Console& StandardConsole();

}  // namespace zentary
