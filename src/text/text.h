#pragma once
// Small operations on the code page 437 byte strings of the file formats.

#include <cstddef>
#include <string>
#include <string_view>

namespace zentary {

// Removes leading and trailing characters whose code is 32 or less.
std::string TrimControls(std::string_view text);
// Fills `text` with blanks on the right up to `width` characters (a longer text stays whole).
std::string PadRight(std::string_view text, std::size_t width);
// Precedes `text` with blanks up to `width` characters (a longer text stays whole).
std::string PadLeft(std::string_view text, std::size_t width);
// One blank, then `text` (built by appending: GCC 12 warns falsely, -Wrestrict, on " " + text).
std::string WithBlankBefore(std::string_view text);
// The first `width` characters of `text`.
inline std::string Cut(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, width));
}
// `text` with the letters a to z upper-cased and every other byte as it is: the key of a file
// name compared without regard to case, as DOS compares them.
std::string UpperCaseAscii(std::string_view text);
// True when `a` and `b` are the same but for the case of the letters a to z.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// Replaces every control character (codes 0 to 31 and 127) by a blank, so that a name can
// never carry a terminal control sequence.
std::string BlankControls(std::string_view text);

}  // namespace zentary
