#pragma once
// The console of the tests.

#include <string>
#include <string_view>

#include "platform/console.h"

namespace zentary {

// Keeps everything written, for tests; a screen clear is recorded as a count.
class MemoryConsole : public Console {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  void ClearScreen() override { ++clears_; }
  const std::string& text() const { return text_; }
  int clears() const { return clears_; }
  void Reset() {
    text_.clear();
    clears_ = 0;
  }

 private:
  std::string text_;
  int clears_ = 0;
};

}  // namespace zentary
