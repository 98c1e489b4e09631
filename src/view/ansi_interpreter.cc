#include "view/ansi_interpreter.h"

#include <vector>

#include "platform/pc_colours.h"

namespace zentary {

namespace {

constexpr unsigned char kEscape = 27;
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

}  // namespace

void AnsiInterpreter::Feed(std::string_view bytes) {
  for (char ch : bytes) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (state_ == State::kEscape) {
      if (byte == '[') {
        state_ = State::kSequence;
        parameters_.clear();
        spoiled_ = false;
        continue;
      }
      if (byte == kEscape) continue;  // the first escape led nowhere
      state_ = State::kText;
      if (byte >= 0x20 && byte <= 0x7E) continue;  // a two-byte escape sequence: dropped
      // Any other byte ends the escape and is shown as it is.
    } else if (state_ == State::kSequence) {
      if (byte >= 0x30 && byte <= 0x3F) {
        if (parameters_.size() < kMaxParameterLength) {
          parameters_.push_back(static_cast<char>(byte));
        } else {
          spoiled_ = true;
        }
        continue;
      }
      if (byte >= 0x20 && byte <= 0x2F) {  // intermediate bytes: no sequence of a list file
        spoiled_ = true;
        continue;
      }
      state_ = State::kText;
      if (byte >= 0x40 && byte <= 0x7E) {
        if (!spoiled_) EndSequence(static_cast<char>(byte));
        continue;
      }
      // A control code or a character inside the sequence breaks it off; it counts as text.
    }
    switch (byte) {
      case kEscape:
        state_ = State::kEscape;
        break;
      case '\r':
        column_ = 0;
        break;
      case '\n':
        LineFeed();
        break;
      default:
        Put(byte);
    }
  }
}

void AnsiInterpreter::Put(unsigned char byte) {
  // The cursor stays after the last column until the next character, which goes to the next
  // row; so a line of exactly 80 characters and its line end take one row.
  if (column_ >= kScreenColumns) LineFeed();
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

// A lone line feed starts a new line too, as a text file's line end.
void AnsiInterpreter::LineFeed() {
  column_ = 0;
  ++row_;
  if (row_ == screen_.rows.size()) screen_.rows.emplace_back();
  if (screen_.rows.size() > kMaxScreenRows) {
    screen_.rows.pop_front();
    --row_;
  }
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
      for (unsigned int n : numbers) {
        if (n == 0) {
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
    default:
      break;  // every other sequence is dropped
  }
}

ScreenGrid InterpretAnsi(std::string_view bytes) {
  AnsiInterpreter interpreter;
  interpreter.Feed(bytes);
  return interpreter.screen();
}

}  // namespace zentary
