#include "compiler/activity_keywords.h"

#include <array>
#include <bit>
#include <cstring>

#include "text/national_upper.h"

namespace zentary {

namespace {

constexpr std::size_t kMaxKeywordsLine = 80;

// LineKeywords the plain way: upper-case a copy, then search it.
std::uint8_t KeywordsBySearching(const char* line, std::size_t length) {
  char upper[kMaxKeywordsLine];
  for (std::size_t i = 0; i < length; ++i) {
    upper[i] = static_cast<char>(NationalUpper(static_cast<unsigned char>(line[i])));
  }
  std::string_view text(upper, length);
  std::uint8_t kinds = 0;
  for (int k = 0; k < kLineKeywordCount - 1 && kinds == 0; ++k) {
    if (text.find(kLineKeywords[k]) != std::string_view::npos)
      kinds = static_cast<std::uint8_t>(k + 1);
  }
  if (text.find(kLineKeywords[kLineKeywordCount - 1]) != std::string_view::npos)
    kinds |= kNormallyBit;
  return kinds;
}

constexpr std::uint8_t kNoKeyword = 0xFE;
constexpr std::uint8_t kAbove127 = 0xFF;

// For every byte: the keyword that starts with it (in either case), or kAbove127.
constexpr std::array<std::uint8_t, 256> BuildStarts() {
  std::array<std::uint8_t, 256> starts{};
  for (int c = 0; c < 256; ++c) starts[c] = c >= 128 ? kAbove127 : kNoKeyword;
  for (int k = 0; k < kLineKeywordCount; ++k) {
    char first = kLineKeywords[k].front();
    starts[static_cast<unsigned char>(first)] = static_cast<std::uint8_t>(k);
    if (first >= 'A' && first <= 'Z')
      starts[static_cast<unsigned char>(first | 0x20)] = static_cast<std::uint8_t>(k);
  }
  return starts;
}
constexpr std::array<std::uint8_t, 256> kKeywordStarting = BuildStarts();

// An ASCII byte with the 0x20 bit set equals a letter with that bit set only when it is that
// letter in either case, and the national upper-casing of ASCII changes letters alone: on
// ASCII text a keyword stands where the text, with the 0x20 bit set in the keyword's letter
// places, equals the keyword with its letters in lower case.
// So a keyword is two eight-byte comparisons: the 0x20 bits of the letter places set, and
// every byte past the keyword's end set whole, against the keyword folded the same way.
struct KeywordWords {
  std::uint64_t set[2];
  std::uint64_t folded[2];
};

constexpr std::array<KeywordWords, kLineKeywordCount> BuildWords() {
  std::array<KeywordWords, kLineKeywordCount> words{};
  for (int k = 0; k < kLineKeywordCount; ++k) {
    std::string_view keyword = kLineKeywords[k];
    for (std::size_t i = 0; i < 16; ++i) {
      std::uint64_t set = 0xFF;
      std::uint64_t folded = 0xFF;
      if (i < keyword.size()) {
        bool letter = keyword[i] >= 'A' && keyword[i] <= 'Z';
        set = letter ? 0x20 : 0;
        folded = static_cast<unsigned char>(keyword[i]) | set;
      }
      words[k].set[i / 8] |= set << (8 * (i % 8));  // the bytes of a little-endian load
      words[k].folded[i / 8] |= folded << (8 * (i % 8));
    }
  }
  return words;
}
constexpr std::array<KeywordWords, kLineKeywordCount> kKeywordWords = BuildWords();

bool KeywordAt(const char* at, int k) {
  std::uint64_t first;
  std::uint64_t second;
  std::memcpy(&first, at, 8);
  std::memcpy(&second, at + 8, 8);
  if constexpr (std::endian::native == std::endian::big) {
    first = __builtin_bswap64(first);
    second = __builtin_bswap64(second);
  }
  const KeywordWords& words = kKeywordWords[k];
  return ((first | words.set[0]) == words.folded[0]) & ((second | words.set[1]) == words.folded[1]);
}

}  // namespace

std::uint8_t MarkedLineKeywords(const char* line, std::size_t length, std::uint64_t low,
                                std::uint64_t high) {
  unsigned found = 0;  // bit k: keyword k occurs
  for (int half = 0; half < 2; ++half) {
    std::uint64_t places = half == 0 ? low : high;
    for (; places != 0; places &= places - 1) {
      std::size_t place = static_cast<std::size_t>(__builtin_ctzll(places)) + 64 * half;
      std::uint8_t k = kKeywordStarting[static_cast<unsigned char>(line[place])];
      if (k == kAbove127) return KeywordsBySearching(line, length);
      if (k == kNoKeyword || place + kLineKeywords[k].size() > length) continue;
      if (KeywordAt(line + place, k)) found |= 1u << k;
    }
  }
  std::uint8_t kinds = 0;
  unsigned activities = found & 0x1F;
  if (activities != 0) kinds = static_cast<std::uint8_t>(__builtin_ctz(activities) + 1);
  if (found & 0x20) kinds |= kNormallyBit;
  return kinds;
}

}  // namespace zentary
