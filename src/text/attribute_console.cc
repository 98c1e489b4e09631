#include "text/attribute_console.h"

#include <algorithm>
#include <vector>

#include "text/pc_colours.h"

namespace zentary {

namespace {

constexpr char kEscape = '\x1b';
constexpr std::uint16_t kBright = 0x08;            // the foreground's intensity bit
constexpr std::uint16_t kBrightBackground = 0x80;  // the blink bit, a bright background

// The numbers of an SGR sequence's parameters; an empty one counts as 0.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 9999);
    } else {
      numbers.push_back(0);  // ';' or ':'
    }
  }
  return numbers;
}

}  // namespace

void AnsiTextWriter::Write(std::string_view utf8) {
  if (!virtualTerminal_) {
    virtualTerminal_ = console_.EnableVirtualTerminal();
    base_ = console_.TextAttribute();
    current_ = base_;
  }
  if (*virtualTerminal_) return console_.WriteText(utf8);
  WriteWithAttributes(utf8);
  SetAttribute(base_);
}

void AnsiTextWriter::SetAttribute(std::uint16_t attribute) {
  if (attribute != console_.TextAttribute()) console_.SetTextAttribute(attribute);
}

void AnsiTextWriter::WriteWithAttributes(std::string_view utf8) {
  std::size_t i = 0;
  auto writeText = [&](std::size_t end) {
    if (end == i) return;
    SetAttribute(current_);
    console_.WriteText(utf8.substr(i, end - i));
    rowHasText_ = true;
  };
  for (std::size_t at = 0; at < utf8.size();) {
    const char c = utf8[at];
    if (c == '\n') {
      writeText(at);
      // A row as wide as the console has moved the cursor to the next row already.
      if (!rowHasText_ || console_.CursorColumn() != 0) {
        SetAttribute(base_);
        console_.WriteText("\n");
      }
      rowHasText_ = false;
      i = ++at;
    } else if (c == kEscape) {
      writeText(at);
      std::size_t end = at + 1;
      if (end < utf8.size() && utf8[end] == '[') {
        // CSI: parameters and intermediates up to the final byte.
        ++end;
        while (end < utf8.size() && !(utf8[end] >= 0x40 && utf8[end] <= 0x7E)) ++end;
        if (end < utf8.size() && utf8[end] == 'm') ApplySgr(utf8.substr(at + 2, end - at - 2));
      }
      at = end < utf8.size() ? end + 1 : end;
      i = at;
    } else {
      ++at;
    }
  }
  writeText(utf8.size());
}

void AnsiTextWriter::ApplySgr(std::string_view text) {
  const std::vector<int> numbers = Parameters(text);
  std::uint16_t foreground = current_ & 0x0F;
  std::uint16_t background = current_ & 0xF0;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    const int n = numbers[k];
    if (n == 0) {
      foreground = base_ & 0x0F;
      background = base_ & 0xF0;
    } else if (n == 1) {
      foreground |= kBright;
    } else if (n == 22) {
      foreground &= ~kBright;
    } else if (n == 5) {
      background |= kBrightBackground;
    } else if (n == 25) {
      background &= ~kBrightBackground;
    } else if (n >= 30 && n <= 37) {
      foreground = (foreground & kBright) | PcColourOfAnsi(n - 30);
    } else if (n == 39) {
      foreground = base_ & 0x0F;
    } else if (n >= 40 && n <= 47) {
      background = (background & kBrightBackground) | (PcColourOfAnsi(n - 40) << 4);
    } else if (n == 49) {
      background = base_ & 0xF0;
    } else if (n >= 90 && n <= 97) {
      foreground = kBright | PcColourOfAnsi(n - 90);
    } else if (n >= 100 && n <= 107) {
      background = kBrightBackground | (PcColourOfAnsi(n - 100) << 4);
    } else if (n == 38 || n == 48) {
      // A colour of 256 or of millions, which a console of sixteen cannot show: skipped.
      if (k + 1 < numbers.size()) k += numbers[k + 1] == 5 ? 2 : numbers[k + 1] == 2 ? 4 : 1;
    }
  }
  current_ = static_cast<std::uint16_t>(foreground | background);
}

}  // namespace zentary
