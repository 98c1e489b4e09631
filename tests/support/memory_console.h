#pragma once
// The console of the tests.

#include <string>
#include <string_view>

#include "platform/console.h"

namespace zentary {

// Keeps everything written, for tests, and the complaints apart; a screen clear is recorded as
// a count. A line read gets the next of the lines it is given; none left is the end of input.
class MemoryConsole : public Console {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  void WriteUtf8(std::string_view utf8) override { text_.append(utf8); }
  void WriteDocument(std::string_view utf8) override { text_.append(utf8); }
  bool IsTerminal() const override { return terminal_; }
  void ClearScreen() override { ++clears_; }
  void WriteError(std::string_view text) override { errors_.append(text); }
  bool ReadLine(std::string* line) override {
    if (typed_.empty()) {
      line->clear();
      return false;
    }
    std::size_t end = typed_.find('\n');
    if (end == std::string::npos) end = typed_.size();
    *line = typed_.substr(0, end);
    typed_.erase(0, end < typed_.size() ? end + 1 : end);
    return true;
  }
  // Text that the next lines read take, "\n" ending each line.
  void Type(std::string_view text) { typed_.append(text); }
  const std::string& text() const { return text_; }
  const std::string& errors() const { return errors_; }
  int clears() const { return clears_; }
  // Makes the console a terminal, or no terminal (the default), for what asks.
  void set_terminal(bool terminal) { terminal_ = terminal; }
  void Reset() {
    text_.clear();
    errors_.clear();
    clears_ = 0;
  }

 private:
  std::string text_;
  std::string errors_;
  std::string typed_;
  int clears_ = 0;
  bool terminal_ = false;
};

}  // namespace zentary
