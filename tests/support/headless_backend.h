#pragma once
// A screen backend without a terminal, for tests: keys come from a script, every image shown
// is kept, beeps are counted.

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "screen/screen.h"

namespace zentary {

// Thrown when a screen asks for a key after the script has run out, so that a test fails
// instead of hanging.
class ScriptExhausted : public std::logic_error {
 public:
  ScriptExhausted() : std::logic_error("the key script has run out") {}
};

class HeadlessBackend : public ScreenBackend {
 public:
  explicit HeadlessBackend(bool colours = true) : colours_(colours) {}

  // Appends keys to the script.
  void Type(std::initializer_list<int> keys) { keys_.insert(keys_.end(), keys); }
  void Type(int key) { keys_.push_back(key); }
  // Appends the bytes of a code page 437 text, one key each.
  void TypeText(std::string_view text) {
    for (char c : text) keys_.push_back(static_cast<unsigned char>(c));
  }
  std::size_t KeysLeft() const { return keys_.size(); }

  void Present(const ScreenImage& image) override { last_ = image; }
  // Keeps the image shown at this moment in shownAtKey(), then takes the next key of the
  // script; throws ScriptExhausted when there is none.
  int ReadKey() override {
    shownAtKey_.push_back(last_);
    if (keys_.empty()) throw ScriptExhausted();
    int key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool KeyPressed() override { return !keys_.empty(); }
  void Beep() override { ++beeps_; }
  bool HasColours() override { return colours_; }

  int beeps() const { return beeps_; }
  // The image shown when each key was read, in order.
  const std::vector<ScreenImage>& shownAtKey() const { return shownAtKey_; }
  // The image shown last.
  const ScreenImage& last() const { return last_; }

 private:
  bool colours_;
  std::deque<int> keys_;
  std::vector<ScreenImage> shownAtKey_;
  ScreenImage last_;
  int beeps_ = 0;
};

}  // namespace zentary
