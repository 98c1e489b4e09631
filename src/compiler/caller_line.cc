#include "compiler/caller_line.h"

#include <algorithm>
#include <cstring>

#include "shared/logged_name.h"
#include "text/national_upper.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentary {

namespace {

constexpr std::size_t kNameFrom = kLoggedNameFrom;
constexpr std::size_t kNameBefore = 7;   // a "[" before position 8 leaves no name
constexpr std::size_t kNumberFrom = 23;  // the number's text begins at position 24

// Reads a whole text as a number the way the board's own tools do, once upper-cased: blanks,
// then an optional sign, then decimal digits or "$" and hexadecimal digits, and nothing after
// them. (Of the bytes above 127, the upper-casing makes some the letters "A" and "E".)
bool ReadInteger(const char* text, std::size_t length, std::int64_t* value) {
  std::size_t i = 0;
  while (i < length && text[i] == ' ') ++i;
  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < length && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == length) return false;
  std::int64_t result = 0;
  for (; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c > 127) c = NationalUpper(c);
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

// The number of the text from position 24 up to the first ".", at `dot`.
std::uint16_t NumberBefore(const char* line, std::size_t dot) {
  if (dot + 1 <= kNumberFrom + 1) return 0;
  std::int64_t value = 0;
  if (!ReadInteger(line + kNumberFrom, dot - kNumberFrom, &value)) return 0;
  return static_cast<std::uint16_t>(value & 0xFFFF);
}

// The length of the name's field, given the place of the first "[" (or none, past the line).
std::size_t NameFieldLength(std::size_t bracket, std::size_t length) {
  if (bracket >= length || bracket < kNameBefore) return 0;
  return std::min(bracket - kNameFrom, std::size_t{kUserNameLength});
}

// A copy of a line held anywhere, cut to 80 characters, upper-cased where asked, and followed
// by zeros.
struct PaddedLine {
  char bytes[kCallerLineReadable];
  std::size_t length;
  explicit PaddedLine(std::string_view line, bool upperCase = false)
      : length(std::min(line.size(), kMaxLineLength)) {
    for (std::size_t i = 0; i < length; ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      bytes[i] = static_cast<char>(upperCase ? NationalUpper(c) : c);
    }
    std::memset(bytes + length, 0, sizeof bytes - length);
  }
};

#if defined(__SSE2__)

__m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// The bits of the places at + [0, 16) of a line where a text of `size` characters fits.
unsigned PlacesFitting(std::size_t length, std::size_t at, std::size_t size) {
  if (length < at + size) return 0;
  const std::size_t count = length - size - at + 1;
  return count >= 16 ? 0xFFFFu : (1u << count) - 1;
}

// The bits of the places at + [0, 16) inside a line.
unsigned PlacesInside(std::size_t length, std::size_t at) { return PlacesFitting(length, at, 1); }

__m128i Folded(__m128i x) { return _mm_or_si128(x, _mm_set1_epi8(0x20)); }
unsigned Equal(__m128i x, char c) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c))));
}
unsigned Above127(__m128i x) { return static_cast<unsigned>(_mm_movemask_epi8(x)); }

// Whether `word` stands at a place, compared eight bytes at a time with the 0x20 bit set in
// its letter places: on ASCII or upper-cased text that holds just where the upper-cased text
// holds the word (the upper-casing of ASCII changes letters alone).
template <std::size_t N>
struct FoldedWord {
  std::uint64_t set[2];
  std::uint64_t folded[2];
  explicit constexpr FoldedWord(const char (&word)[N + 1]) : set{}, folded{} {
    for (std::size_t i = 0; i < 16; ++i) {
      std::uint64_t s = 0xFF;  // past the word, every byte matches
      std::uint64_t f = 0xFF;
      if (i < N) {
        bool letter = word[i] >= 'A' && word[i] <= 'Z';
        s = letter ? 0x20 : 0;
        f = static_cast<unsigned char>(word[i]) | s;
      }
      set[i / 8] |= s << (8 * (i % 8));  // the bytes of a little-endian load
      folded[i / 8] |= f << (8 * (i % 8));
    }
  }
  bool At(const char* at) const {
    std::uint64_t first;
    std::uint64_t second;
    std::memcpy(&first, at, 8);
    std::memcpy(&second, at + 8, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    first = __builtin_bswap64(first);
    second = __builtin_bswap64(second);
#endif
    return ((first | set[0]) == folded[0]) & ((second | set[1]) == folded[1]);
  }
};

constexpr FoldedWord<4> kBaud("BAUD");
constexpr FoldedWord<10> kOnLocally("ON LOCALLY");

// HoldsLogOnWord of ASCII or upper-cased text: only the places that hold a keyword's first
// and last letters are compared whole.
bool HoldsLogOnWordAsUpper(const char* line, std::size_t length) {
  for (std::size_t at = 0; at + 4 <= length; at += 16) {
    const __m128i folded = Folded(Load(line + at));
    unsigned baud = Equal(folded, 'b') & Equal(Folded(Load(line + at + 3)), 'd') &
                    PlacesFitting(length, at, 4);
    unsigned locally = Equal(folded, 'o') & Equal(Folded(Load(line + at + 9)), 'y') &
                       PlacesFitting(length, at, 10);
    for (; baud != 0; baud &= baud - 1) {
      if (kBaud.At(line + at + __builtin_ctz(baud))) return true;
    }
    for (; locally != 0; locally &= locally - 1) {
      if (kOnLocally.At(line + at + __builtin_ctz(locally))) return true;
    }
  }
  return false;
}

// Whether a line holds "BAUD" or "ON LOCALLY" once upper-cased.
bool HoldsLogOnWord(const char* line, std::size_t length) {
  // Most log-on lines end in the keyword.
  if (length >= 4 && kBaud.At(line + length - 4)) return true;
  if (length >= 10 && kOnLocally.At(line + length - 10)) return true;
  unsigned above127 = 0;
  for (std::size_t at = 0; at < length; at += 16)
    above127 |= Above127(Load(line + at)) & PlacesInside(length, at);
  // Such a byte may upper-case to a keyword's letter.
  if (above127 != 0) return HoldsLogOnWordAsUpper(PaddedLine({line, length}, true).bytes, length);
  return HoldsLogOnWordAsUpper(line, length);
}

// The place of the first `c` in a line, or its length.
std::size_t FirstOf(const char* line, std::size_t length, char c) {
  for (std::size_t at = 0; at < length; at += 16) {
    const unsigned places = Equal(Load(line + at), c) & PlacesInside(length, at);
    if (places != 0) return at + static_cast<unsigned>(__builtin_ctz(places));
  }
  return length;
}

__m128i UpperAscii(__m128i x) {
  __m128i small = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('a' - 1)),
                                _mm_cmpgt_epi8(_mm_set1_epi8('z' + 1), x));
  return _mm_sub_epi8(x, _mm_and_si128(small, _mm_set1_epi8(0x20)));
}

unsigned ControlOrBlank(__m128i x) {
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(32)), x)));
}

// NameOfLoggedField of the field line[6, 6 + fieldLength), sixteen bytes at a time.
static_assert(kUserNameLength > 16 && kUserNameLength <= 20);
void NameOfField(const char* line, std::size_t fieldLength, char (&name)[kUserNameLength]) {
  const char* from = line + kNameFrom;
  const __m128i front = Load(from);
  const __m128i back = Load(from + 16);
  const std::uint32_t inField = (std::uint32_t{1} << fieldLength) - 1;
  const std::uint32_t kept = ~(ControlOrBlank(front) | ControlOrBlank(back) << 16) & inField;
  if (kept == 0) {
    std::memset(name, ' ', kUserNameLength);
    return;
  }
  const unsigned begin = static_cast<unsigned>(__builtin_ctz(kept));
  const unsigned end = 32 - static_cast<unsigned>(__builtin_clz(kept));
  alignas(16) char upper[64];
  if (((Above127(front) | Above127(back) << 16) & inField) != 0) {
    UpperCaseNationalBlocks(upper, from, sizeof upper);
    from = upper;
  }
  // The trimmed text read from where it begins (not from a copy just written, which the
  // processor could not hand on to the loads), and blanks from where it ends.
  const __m128i kept0 =
      _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(end - begin)),
                     _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
  const __m128i kept1 =
      _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(end - begin)),
                     _mm_setr_epi8(16, 17, 18, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  const __m128i blanks = _mm_set1_epi8(' ');
  const __m128i head = UpperAscii(Load(from + begin));
  const __m128i tail = UpperAscii(Load(from + begin + 16));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(name),
                   _mm_or_si128(_mm_and_si128(kept0, head), _mm_andnot_si128(kept0, blanks)));
  const auto last = static_cast<std::uint32_t>(
      _mm_cvtsi128_si32(_mm_or_si128(_mm_and_si128(kept1, tail), _mm_andnot_si128(kept1, blanks))));
  std::memcpy(name + 16, &last, kUserNameLength - 16);
}

#else

bool HoldsLogOnWord(const char* line, std::size_t length) {
  const PaddedLine upper({line, length}, true);
  std::string_view text(upper.bytes, length);
  return text.find("BAUD") != std::string_view::npos ||
         text.find("ON LOCALLY") != std::string_view::npos;
}

std::size_t FirstOf(const char* line, std::size_t length, char c) {
  const void* place = std::memchr(line, c, length);
  return place == nullptr ? length
                          : static_cast<std::size_t>(static_cast<const char*>(place) - line);
}

void NameOfField(const char* line, std::size_t fieldLength, char (&name)[kUserNameLength]) {
  NameOfLoggedField({line + kNameFrom, fieldLength}, name);
}

#endif

// The name of a line of at most 80 characters.
void NameOfLine(const char* line, std::size_t length, char (&name)[kUserNameLength]) {
  NameOfField(line, NameFieldLength(FirstOf(line, length, '['), length), name);
}

}  // namespace

CallerOfCall CallerOfFirstLine(const char* line, std::size_t length) {
  CallerOfCall caller;
  if (!HoldsLogOnWord(line, length)) return caller;
  caller.logOn = true;
  NameOfLine(line, length, caller.name);
  return caller;
}

std::uint16_t CallerNumberOfLine(const char* line, std::size_t length) {
  const std::size_t dot = FirstOf(line, length, '.');
  return dot == length ? 0 : NumberBefore(line, dot);
}

std::string CallerName(std::string_view logOnLine) {
  PaddedLine padded(logOnLine);
  char name[kUserNameLength];
  NameOfLine(padded.bytes, padded.length, name);
  return std::string(name, kUserNameLength);
}

std::uint16_t CallerNumber(std::string_view secondLine) {
  PaddedLine padded(secondLine);
  return CallerNumberOfLine(padded.bytes, padded.length);
}

CallerOfCall CallerOf(std::string_view logOnLine, std::string_view secondLine) {
  CallerOfCall caller;
  // The words as they stand in the line, upper-cased already.
  caller.logOn = logOnLine.find("BAUD") != std::string_view::npos ||
                 logOnLine.find("ON LOCALLY") != std::string_view::npos;
  if (!caller.logOn) return caller;
  PaddedLine first(logOnLine);
  NameOfLine(first.bytes, first.length, caller.name);
  caller.number = CallerNumber(secondLine);
  return caller;
}

}  // namespace zentary
