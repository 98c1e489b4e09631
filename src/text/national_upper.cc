/*
 * Upper-cases code page 437 text through one 256-entry table built at compile time, with shortcuts
 * for blocks of pure ASCII. A block containing a byte of 128 or more goes through the table byte
 * by byte; a block without one is changed by arithmetic, which must give the same result as the
 * table. The string version narrows its steps from sixteen to eight to single bytes, while the
 * block version keeps to steps of sixteen where SSE2 is available.
 */
#include "text/national_upper.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentary {

namespace {

// Starts from the identity so that bytes without a capital map to themselves, then overwrites the
// small letters. Some accented letters take the plain capital: 133 becomes 65, "A", while 130
// becomes the accented 144.
constexpr std::array<unsigned char, 256> BuildTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 'a' + 'A');
  constexpr unsigned char accented[][2] = {
      {129, 154}, {130, 144}, {131, 65}, {132, 142}, {133, 65}, {134, 143}, {135, 128},
      {136, 69},  {137, 69},  {138, 69}, {139, 73},  {140, 73}, {141, 73},  {145, 146},
      {147, 79},  {148, 153}, {149, 79}, {150, 85},  {151, 85}, {152, 89},  {160, 65},
      {161, 73},  {162, 79},  {163, 85}, {164, 165}, {166, 65}, {167, 79}};
  for (const auto& pair : accented) table[pair[0]] = pair[1];
  return table;
}

constexpr std::array<unsigned char, 256> kUpper = BuildTable();

}  // namespace

unsigned char NationalUpper(unsigned char c) { return kUpper[c]; }

void UpperCaseNational(std::string& text) {
  char* p = text.data();
  std::size_t n = text.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen characters at a time where all of them are ASCII: "a" to "z" lose the 0x20 bit.
  for (; i + 16 <= n; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    if (_mm_movemask_epi8(x) != 0) {
      for (std::size_t k = i; k < i + 16; ++k) {
        p[k] = static_cast<char>(kUpper[static_cast<unsigned char>(p[k])]);
      }
      continue;
    }
    // These comparisons are signed, so they rely on blocks with bytes above 127 having gone to the
    // table already.
    __m128i small = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('a' - 1)),
                                  _mm_cmpgt_epi8(_mm_set1_epi8('z' + 1), x));
    x = _mm_sub_epi8(x, _mm_and_si128(small, _mm_set1_epi8(0x20)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), x);
  }
#endif
  // The same eight at a time.
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, p + i, 8);
    if (x & kHigh) {
      for (std::size_t k = i; k < i + 8; ++k) {
        p[k] = static_cast<char>(kUpper[static_cast<unsigned char>(p[k])]);
      }
      continue;
    }
    // With every byte below 0x80 no sum carries into the next byte.
    std::uint64_t atLeastA = x + 0x1F1F1F1F1F1F1F1FULL;  // top bit set from "a" (0x61) up
    std::uint64_t aboveZ = x + 0x0505050505050505ULL;    // top bit set from "{" (0x7B) up
    // Moving the top bit down two places gives 0x20, the case bit. For "k" (0x6B) the sums are
    // 0x8A and 0x70, so the bit flips and leaves 0x4B, "K"; for "{" both top bits are set and
    // nothing changes.
    x ^= ((atLeastA & ~aboveZ) & kHigh) >> 2;
    std::memcpy(p + i, &x, 8);
  }
  for (; i < n; ++i) p[i] = static_cast<char>(kUpper[static_cast<unsigned char>(p[i])]);
}

void UpperCaseNationalBlocks(char* to, const char* from, std::size_t n) {
#if defined(__SSE2__)
  // With n = 20 this reads and writes 32 bytes; with n = 0 it touches nothing.
  for (std::size_t i = 0; i < n; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    if (_mm_movemask_epi8(x) != 0) {
      for (std::size_t k = i; k < i + 16; ++k) {
        to[k] = static_cast<char>(kUpper[static_cast<unsigned char>(from[k])]);
      }
      continue;
    }
    __m128i small = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('a' - 1)),
                                  _mm_cmpgt_epi8(_mm_set1_epi8('z' + 1), x));
    x = _mm_sub_epi8(x, _mm_and_si128(small, _mm_set1_epi8(0x20)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), x);
  }
#else
  for (std::size_t i = 0; i < n; ++i)
    to[i] = static_cast<char>(kUpper[static_cast<unsigned char>(from[i])]);
#endif
}

}  // namespace zentary
