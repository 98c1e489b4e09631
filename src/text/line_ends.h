#pragma once
// Where the lines of a DOS text file end: at a CR, an LF right after it belonging to the line
// end, or at a lone LF; a Ctrl-Z ends the text. Every reader of text files keeps to this.

#include <cstddef>

namespace zentary {

inline constexpr char kCr = 13;
inline constexpr char kLf = 10;
inline constexpr char kCtrlZ = 26;

// Whether a line ends at `c`, the byte after `before`: a CR, or an LF that is not the second
// byte of a CR LF.
constexpr bool EndsLine(char before, char c) { return c == kCr || (c == kLf && before != kCr); }

// Where the next line begins after the line end at text[end] (a CR or an LF); text[end + 1]
// must be readable.
constexpr std::size_t AfterLineEnd(const char* text, std::size_t end) {
  return end + 1 + (text[end] == kCr && text[end + 1] == kLf ? 1 : 0);
}

}  // namespace zentary
