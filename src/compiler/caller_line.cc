#include "compiler/caller_line.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentary {

namespace {

// Whether `keyword` (four characters or more) stands in `line`: its first four characters
// compared at once at every place, the rest only where they match.
bool ContainsPlainly(std::string_view line, std::string_view keyword) {
  if (line.size() < keyword.size()) return false;
  std::uint32_t head;
  std::memcpy(&head, keyword.data(), 4);
  const char* tail = keyword.data() + 4;
  std::size_t tailLength = keyword.size() - 4;
  const char* last = line.data() + (line.size() - keyword.size());
  for (const char* at = line.data(); at <= last; ++at) {
    std::uint32_t here;
    std::memcpy(&here, at, 4);
    if (here == head && std::memcmp(at + 4, tail, tailLength) == 0) return true;
  }
  return false;
}

}  // namespace

// Sixteen places at a time for the short lines of a call record: the places where the
// keyword's first and last characters stand are the only ones compared whole.
bool LineContains(std::string_view line, std::string_view keyword) {
#if defined(__SSE2__)
  constexpr std::size_t kMaxFast = kMaxLineLength;
  if (line.size() <= kMaxFast && keyword.size() <= 16) {
    if (line.size() < keyword.size()) return false;
    // A copy followed by zeros (which no keyword holds), so that every load stays inside it.
    alignas(16) char text[kMaxFast + 32];
    std::memcpy(text, line.data(), line.size());
    std::memset(text + line.size(), 0, 32);
    const __m128i first = _mm_set1_epi8(keyword.front());
    const __m128i last = _mm_set1_epi8(keyword.back());
    std::size_t places = line.size() - keyword.size() + 1;
    for (std::size_t at = 0; at < places; at += 16) {
      const char* p = text + at;
      __m128i starts = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
      __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + keyword.size() - 1));
      auto candidates = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
      if (places - at < 16) candidates &= (1u << (places - at)) - 1;
      for (; candidates != 0; candidates &= candidates - 1) {
        if (std::memcmp(p + __builtin_ctz(candidates), keyword.data(), keyword.size()) == 0) return true;
      }
    }
    return false;
  }
#endif
  return ContainsPlainly(line, keyword);
}

namespace {

// Reads a whole text as a number the way the board's own tools do: blanks, then an optional
// sign, then decimal digits or "$" and hexadecimal digits, and nothing after them.
bool ReadInteger(std::string_view text, std::int64_t* value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return false;
  std::int64_t result = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return false;
    }
    result = result * base + digit;
    if (result > 0xFFFFFFFFLL) return false;  // beyond a 32-bit number
  }
  if (base == 10 && result > 0x80000000LL) return false;
  *value = negative ? -result : result;
  return true;
}

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// CallerName into `name`.
void CallerNameInto(std::string_view logOnLine, char (&name)[kUserNameLength]) {
  std::string_view field;
  std::size_t bracket = logOnLine.find('[');
  if (bracket != std::string_view::npos && bracket + 1 > 7) {
    field = logOnLine.substr(6, bracket - 6).substr(0, kUserNameLength);
  }
  std::size_t begin = 0;
  std::size_t end = field.size();
  while (begin < end && IsControlOrBlank(field[begin])) ++begin;
  while (end > begin && IsControlOrBlank(field[end - 1])) --end;
  char* filled = std::copy(field.begin() + begin, field.begin() + end, name);
  std::fill(filled, name + kUserNameLength, ' ');
}

}  // namespace

std::string CallerName(const std::string& logOnLine) {
  char name[kUserNameLength];
  CallerNameInto(logOnLine, name);
  return std::string(name, kUserNameLength);
}

std::uint16_t CallerNumber(std::string_view secondLine) {
  std::size_t dot = secondLine.find('.');
  if (dot == std::string_view::npos || dot + 1 <= 24) return 0;
  std::int64_t value = 0;
  if (!ReadInteger(secondLine.substr(23, dot - 23), &value)) return 0;
  return static_cast<std::uint16_t>(value & 0xFFFF);
}

CallerOfCall CallerOf(std::string_view logOnLine, std::string_view secondLine) {
  CallerOfCall caller;
  caller.logOn = LineContains(logOnLine, "BAUD") || LineContains(logOnLine, "ON LOCALLY");
  if (!caller.logOn) return caller;
  CallerNameInto(logOnLine, caller.name);
  caller.number = CallerNumber(secondLine);
  return caller;
}

}  // namespace zentary
