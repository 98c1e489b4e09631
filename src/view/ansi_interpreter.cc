#include "view/ansi_interpreter.h"

#include <vector>

#include "text/pc_colours.h"

namespace zentary {

namespace {

constexpr unsigned char kEscape = 27;
constexpr unsigned char kBell = 7;
constexpr unsigned int kLargestParameter = 9999;  // larger numbers mean nothing here

// The numbers of a sequence's parameters ("" is one parameter of 0); nothing when they hold
// anything but digits and ";" (a private sequence).
bool ParseParameters(const std::string& text, std::vector<unsigned int>& numbers) {
  numbers.assign(1, 0);
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      unsigned int& n = numbers.back();
      n = n * 10 + static_cast<unsigned int>(c - '0');
      if (n > kLargestParameter) n = kLargestParameter;
    } else {
      return false;
    }
  }
  return true;
}

// How many parameters from `at` give the colour of an SGR 38, 48 or 58: 2 for "5;n" (an index),
// 4 for "2;r;g;b"; 0 when they are no such form or run short.
std::size_t ExtendedColourLength(const std::vector<unsigned int>& numbers, std::size_t at) {
  if (at >= numbers.size()) return 0;
  const std::size_t length = numbers[at] == 5 ? 2 : numbers[at] == 2 ? 4 : 0;
  return at + length <= numbers.size() ? length : 0;
}

}  // namespace

bool AnsiInterpreter::TakeInSequence(unsigned char byte) {
  switch (state_) {
    case State::kLeftOut: return true;
    case State::kText: return false;
    case State::kEscape:
      if (byte == kEscape) return true;  // the first escape led nowhere
      if (byte == '[') {
        state_ = State::kSequence;
        parameters_.clear();
        spoiled_ = false;
        return true;
      }
      if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_') {
        state_ = State::kString;  // OSC, DCS, SOS, PM, APC: text nobody should see
        stringEndsAtBell_ = byte == ']';
        return true;
      }
      if (byte >= 0x20 && byte <= 0x2F) {
        state_ = State::kEscapeSequence;
        return true;
      }
      state_ = State::kText;
      if (byte >= 0x30 && byte <= 0x7E) return true;  // a two-byte escape sequence: dropped
      return false;  // any other byte ends the escape and is shown as it is
    case State::kEscapeSequence:
      if (byte >= 0x20 && byte <= 0x2F) return true;
      state_ = State::kText;
      if (byte >= 0x30 && byte <= 0x7E) return true;  // its final byte: dropped whole
      return false;  // a control code or a character breaks it off and counts as text
    case State::kSequence:
      if (byte >= 0x30 && byte <= 0x3F) {
        if (parameters_.size() < kMaxParameterLength) {
          parameters_.push_back(static_cast<char>(byte));
        } else {
          spoiled_ = true;
        }
        return true;
      }
      if (byte >= 0x20 && byte <= 0x2F) {  // intermediate bytes: no sequence of a list file
        spoiled_ = true;
        return true;
      }
      state_ = State::kText;
      if (byte >= 0x40 && byte <= 0x7E) {
        if (!spoiled_) EndSequence(static_cast<char>(byte));
        return true;
      }
      return false;  // a control code or a character inside the sequence breaks it off
    case State::kStringEscape:
      if (byte == '\\') {  // ST
        state_ = State::kText;
        return true;
      }
      state_ = State::kString;
      [[fallthrough]];
    case State::kString:
      // Everything up to the string's end is dropped, an escape that is no ST too.
      if (byte == kEscape) {
        state_ = State::kStringEscape;
      } else if (byte == kBell && stringEndsAtBell_) {
        state_ = State::kText;
      }
      return true;
  }
  return false;
}

void AnsiInterpreter::Feed(std::string_view bytes) {
  for (char ch : bytes) {
    if (state_ == State::kLeftOut) return;
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (state_ != State::kText && TakeInSequence(byte)) continue;
    switch (byte) {
      case kEscape: state_ = State::kEscape; break;
      case '\r': column_ = 0; break;
      case '\n': LineFeed(); break;
      default: Put(byte);
    }
  }
}

void AnsiInterpreter::Put(unsigned char byte) {
  // The cursor stays after the last column until the next character, which goes to the next
  // row; so a line of exactly 80 characters and its line end take one row.
  if (column_ >= kScreenColumns) LineFeed();
  if (row_ >= kMaxScreenRows) {
    screen_.rowsLeftOut = true;
    state_ = State::kLeftOut;
    return;
  }
  ScreenRow& row = screen_.rows[row_];
  const Cell cell{byte, attribute_};
  // The cursor only ever moves to the start of a row or one past a written cell, so a row has
  // no gaps.
  if (static_cast<std::size_t>(column_) < row.size()) {
    row[column_] = cell;
  } else {
    row.push_back(cell);
  }
  ++column_;
}

// A lone line feed starts a new line too, as a text file's line end. Past the rows kept the
// cursor goes on counting, so that only a character written there cuts the file off (a file of
// exactly that many lines is whole).
void AnsiInterpreter::LineFeed() {
  column_ = 0;
  ++row_;
  if (row_ == screen_.rows.size() && row_ < kMaxScreenRows) screen_.rows.emplace_back();
}

void AnsiInterpreter::Clear() {
  screen_.rows.assign(1, ScreenRow{});
  screen_.cleared = true;
  row_ = 0;
  column_ = 0;
}

void AnsiInterpreter::EndSequence(char final) {
  std::vector<unsigned int> numbers;
  if (!ParseParameters(parameters_, numbers)) return;
  switch (final) {
    case 'm':
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        const unsigned int n = numbers[i];
        if (n == 38 || n == 48 || n == 58) {
          // An extended colour (foreground, background, underline) the PC does not have: its
          // own parameters go with it, and a form not known leaves the rest unread.
          const std::size_t own = ExtendedColourLength(numbers, i + 1);
          if (own == 0) break;
          i += own;
        } else if (n == 0) {
          attribute_ = kDefaultAttribute;
        } else if (n == 1) {
          attribute_ |= 0x08;
        } else if (n == 5) {
          attribute_ |= 0x80;
        } else if (n >= 30 && n <= 37) {
          attribute_ = static_cast<std::uint8_t>((attribute_ & ~0x07) |
                                                 PcColourOfAnsi(static_cast<int>(n - 30)));
        } else if (n >= 40 && n <= 47) {
          attribute_ = static_cast<std::uint8_t>((attribute_ & ~0x70) |
                                                 (PcColourOfAnsi(static_cast<int>(n - 40)) << 4));
        }
      }
      break;
    case 'J':
      // Erase display, which on the PC also puts the cursor home.
      if (numbers.size() == 1 && numbers[0] == 2) Clear();
      break;
    case 'H':
    case 'f': {
      bool home = true;
      for (unsigned int n : numbers) home = home && n <= 1;
      if (home) {
        row_ = 0;
        column_ = 0;
      }
      break;
    }
    default: break;  // every other sequence is dropped
  }
}

ScreenGrid InterpretAnsi(std::string_view bytes) {
  AnsiInterpreter interpreter;
  interpreter.Feed(bytes);
  return interpreter.screen();
}

}  // namespace zentary
