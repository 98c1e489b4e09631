#pragma once
// Reads a DOS text file: a line ends at CR (an LF right after it belongs to the line end) or at
// a lone LF, and a Ctrl-Z ends the text. A UTF-8 byte order mark at the start of the file is
// no part of the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_file.h"

namespace zentary {

// How many of the first bytes of a file are a UTF-8 byte order mark (3 or 0): Windows editors
// write one at the start of a text file saved as UTF-8, and no reader of the suite takes it
// for text.
std::size_t ByteOrderMarkLength(std::string_view start);

// The first CR, LF or Ctrl-Z in [p, end), or end.
const char* FindLineStop(const char* p, const char* end);

class TextReader {
 public:
  // Reads `file` from its start.
  explicit TextReader(InputFile& file, std::size_t bufferSize = 64 * 1024);

  // True at a Ctrl-Z or at the physical end of the file.
  bool AtEnd();
  // Reads characters up to the line end, at most `maxLength` of them; the line end stays.
  std::string ReadString(std::size_t maxLength);
  // Reads one character: CR at a line end, Ctrl-Z at the end of the text.
  char ReadChar();
  // Skips blanks, tabs and line ends, then reads a decimal number (optionally signed, or "$"
  // and hexadecimal digits). At the end of the text it reads 0; anything else that is not a
  // number is the run-time error 106, which names the file and the line ("Zentary.OPT line
  // 9").
  std::int64_t ReadNumber();
  // Skips the rest of the line and its line end.
  void SkipLine();
  // Reads one whole line, keeping at most `maxLength` characters of it and skipping the rest.
  // Returns false, with `line` empty, at the end of the text.
  bool ReadLine(std::string& line, std::size_t maxLength);

 private:
  // The next byte without taking it, or -1 at the physical end.
  int Peek() {
    if (position_ < length_) return static_cast<unsigned char>(buffer_[position_]);
    return Refill() ? static_cast<unsigned char>(buffer_[position_]) : -1;
  }
  bool Refill();
  void TakeLineEnd();
  [[noreturn]] void ThrowInvalidNumber();

  InputFile& file_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool exhausted_ = false;
  bool begun_ = false;  // the first bytes were read and a byte order mark among them skipped
  int line_ = 1;        // the line being read
};

}  // namespace zentary
