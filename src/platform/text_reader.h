#pragma once
// Reads a DOS text file: a line ends at CR (an LF right after it belongs to the line end) or at
// a lone LF, and a Ctrl-Z ends the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_file.h"

namespace zentary {

// The first CR, LF or Ctrl-Z in [p, end), or end.
const char* FindLineStop(const char* p, const char* end);

class TextReader {
 public:
  explicit TextReader(InputFile& file, std::size_t bufferSize = 64 * 1024);

  // True at a Ctrl-Z or at the physical end of the file.
  bool AtEnd();
  // True at a line end or at the end of the text.
  bool AtLineEnd();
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

  // A stretch is followed by at least this many readable bytes, so that a scanner may load
  // whole blocks without testing where the text ends.
  static constexpr std::size_t kLinePadding = 128;

  // A stretch of the text made of whole lines, for readers that split the lines themselves.
  struct Stretch {
    const char* text = nullptr;
    std::size_t size = 0;
  };
  // Reads the next stretch of the text: as much of the buffer as holds whole lines, each with
  // its line end (a CR and the LF after it are never parted). Only its last line may lack a
  // line end: at the physical end of the file, or for a line longer than the buffer, whose
  // rest and line end are then skipped. A Ctrl-Z may stand in the stretch; the text ends there.
  // The stretch is followed by kLinePadding readable bytes and stays valid until the next
  // call. Returns false at the end of the file. A reader read this way is read by ReadStretch
  // alone.
  bool ReadStretch(Stretch& stretch);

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
  bool skipRest_ = false;    // for ReadStretch: the line at position_ was handed out in part
  int line_ = 1;             // the line being read; ReadStretch does not count
};

}  // namespace zentary
