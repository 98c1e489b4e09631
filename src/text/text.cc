#include "text/text.h"

namespace zentary {

namespace {
// Without the cast, bytes above 127 would be negative where char is signed, and accented letters
// would be trimmed as blanks.
bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string TrimControls(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsControlOrBlank(text[begin])) ++begin;
  while (end > begin && IsControlOrBlank(text[end - 1])) --end;
  // A text of nothing but blanks leaves begin equal to end and gives an empty string.
  return std::string(text.substr(begin, end - begin));
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

std::string PadLeft(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out.append(text);
  return out;
}

std::string WithBlankBefore(std::string_view text) {
  std::string out(1, ' ');
  out.append(text);
  return out;
}

std::string UpperCaseAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Comparing the sizes first spares the two copies when they differ.
  return a.size() == b.size() && UpperCaseAscii(a) == UpperCaseAscii(b);
}

std::string BlankControls(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = ' ';
  }
  return out;
}

}  // namespace zentary
