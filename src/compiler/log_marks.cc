#include "compiler/log_marks.h"

#include <cstring>
#include <string_view>

#include "platform/vector_level.h"
#include "text/line_ends.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentary {

namespace {

// The vector versions compare the first character of each keyword and the one at its end:
// "LINE MESSAGE" L and E 11 further, "DOWNLOADED" D and D 9 further, "UPLOADED" U and D 7
// further, "* DOOR" * and R 5 further, "SECURITY" and "NORMALLY" S or N and Y 7 further.
constexpr char Folded(char c) { return static_cast<char>(c | 0x20); }

// The marks of one byte the plain way.
bool Marked(const char* at) {
  if (static_cast<unsigned char>(*at) >= 128) return true;
  for (std::string_view keyword : kLineKeywords) {
    if (Folded(at[0]) == Folded(keyword.front()) &&
        Folded(at[keyword.size() - 1]) == Folded(keyword.back()))
      return true;
  }
  return false;
}

bool MarkPlainly(const char* text, std::size_t size, std::uint64_t* bits, std::uint64_t* ends) {
  bool ctrlZ = false;
  for (std::size_t i = 0; i < size; ++i) {
    if (Marked(text + i)) bits[i / 64] |= std::uint64_t{1} << (i % 64);
    if (ends == nullptr) continue;
    if (EndsLine(i == 0 ? 0 : text[i - 1], text[i])) ends[i / 64] |= std::uint64_t{1} << (i % 64);
    ctrlZ |= text[i] == kCtrlZ;
  }
  return ctrlZ;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZENTARY_MARK_AVX2 1

__attribute__((target("avx2"))) inline __m256i FoldedAvx2(const char* at) {
  return _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)),
                         _mm256_set1_epi8(0x20));
}

__attribute__((target("avx2"))) inline __m256i IsAvx2(__m256i x, char c) {
  return _mm256_cmpeq_epi8(x, _mm256_set1_epi8(Folded(c)));
}

// 32 bytes at a time; the loads reach 11 + 31 bytes past the last place marked. With
// kEnds, the line ends are marked in `ends` as well: a CR, or an LF not right after a CR. The
// result tells whether a Ctrl-Z may stand in the text.
template <bool kEnds>
__attribute__((target("avx2"))) bool MarkAvx2(const char* text, std::size_t size,
                                              std::uint64_t* bits, std::uint64_t* ends) {
  const __m256i fold = _mm256_set1_epi8(0x20);
  auto* words = reinterpret_cast<std::uint32_t*>(bits);
  __m256i ctrlZ = _mm256_setzero_si256();
  std::uint32_t crBefore = 0;  // the last byte of the last block is a CR
  for (std::size_t at = 0; at < size; at += 32) {
    const char* p = text + at;
    __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i f0 = _mm256_or_si256(raw, fold);
    __m256i f5 = FoldedAvx2(p + 5);
    __m256i f7 = FoldedAvx2(p + 7);
    __m256i f9 = FoldedAvx2(p + 9);
    __m256i f11 = FoldedAvx2(p + 11);
    __m256i y7 = IsAvx2(f7, 'Y');
    __m256i hits =
        _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(IsAvx2(f0, 'L'), IsAvx2(f11, 'E')),
                                        _mm256_and_si256(IsAvx2(f0, 'D'), IsAvx2(f9, 'D'))),
                        _mm256_or_si256(_mm256_and_si256(IsAvx2(f0, 'U'), IsAvx2(f7, 'D')),
                                        _mm256_and_si256(IsAvx2(f0, '*'), IsAvx2(f5, 'R'))));
    hits = _mm256_or_si256(hits,
                           _mm256_and_si256(_mm256_or_si256(IsAvx2(f0, 'S'), IsAvx2(f0, 'N')), y7));
    hits = _mm256_or_si256(hits, raw);  // the top bit of a byte above 127
    std::uint32_t word = static_cast<std::uint32_t>(_mm256_movemask_epi8(hits));
    std::memcpy(&words[at / 32], &word, 4);
    if constexpr (kEnds) {
      auto cr = static_cast<std::uint32_t>(
          _mm256_movemask_epi8(_mm256_cmpeq_epi8(raw, _mm256_set1_epi8(kCr))));
      auto lf = static_cast<std::uint32_t>(
          _mm256_movemask_epi8(_mm256_cmpeq_epi8(raw, _mm256_set1_epi8(kLf))));
      ctrlZ = _mm256_or_si256(ctrlZ, _mm256_cmpeq_epi8(raw, _mm256_set1_epi8(kCtrlZ)));
      std::uint32_t lineEnds = cr | (lf & ~((cr << 1) | crBefore));
      crBefore = cr >> 31;
      std::memcpy(reinterpret_cast<char*>(ends) + at / 8, &lineEnds, 4);
    }
  }
  return _mm256_movemask_epi8(ctrlZ) != 0;
}
#endif

#if defined(ZENTARY_MARK_AVX2)
#define ZENTARY_MARK_AVX512 1

// MarkAvx2<true> for 64 bytes at a time, where the processor has AVX-512BW: the comparisons
// give their bits at once. The loads reach 11 + 63 bytes past the last place marked.
#define ZENTARY_TARGET_AVX512 __attribute__((target("avx512f,avx512bw")))

ZENTARY_TARGET_AVX512 inline __m512i FoldedAvx512(const char* at) {
  return _mm512_or_si512(_mm512_loadu_si512(reinterpret_cast<const void*>(at)),
                         _mm512_set1_epi8(0x20));
}

ZENTARY_TARGET_AVX512 inline std::uint64_t IsAvx512(__m512i x, char c) {
  return _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(Folded(c)));
}

// The line ends among the 64 bytes `raw`: a CR, or an LF not right after a CR (`crBefore` tells
// whether the byte before them is one, and is set for the next 64). Their Ctrl-Zs are added
// to `ctrlZ`.
ZENTARY_TARGET_AVX512 inline std::uint64_t LineEndsAvx512(__m512i raw, std::uint64_t& crBefore,
                                                          std::uint64_t& ctrlZ) {
  std::uint64_t cr = _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8(kCr));
  std::uint64_t lf = _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8(kLf));
  ctrlZ |= _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8(kCtrlZ));
  std::uint64_t lineEnds = cr | (lf & ~((cr << 1) | crBefore));
  crBefore = cr >> 63;
  return lineEnds;
}

ZENTARY_TARGET_AVX512 bool MarkAvx512(const char* text, std::size_t size, std::uint64_t* bits,
                                      std::uint64_t* ends) {
  const __m512i fold = _mm512_set1_epi8(0x20);
  auto folded = FoldedAvx512;
  auto is = IsAvx512;
  std::uint64_t ctrlZ = 0;
  std::uint64_t crBefore = 0;
  for (std::size_t at = 0; at < size; at += 64) {
    const char* p = text + at;
    __m512i raw = _mm512_loadu_si512(reinterpret_cast<const void*>(p));
    __m512i f0 = _mm512_or_si512(raw, fold);
    __m512i f7 = folded(p + 7);
    std::uint64_t hits = (is(f0, 'L') & is(folded(p + 11), 'E')) |
                         (is(f0, 'D') & is(folded(p + 9), 'D')) | (is(f0, 'U') & is(f7, 'D')) |
                         (is(f0, '*') & is(folded(p + 5), 'R')) |
                         ((is(f0, 'S') | is(f0, 'N')) & is(f7, 'Y'));
    hits |= _mm512_movepi8_mask(raw);  // the top bit of a byte above 127
    bits[at / 64] = hits;
    ends[at / 64] = LineEndsAvx512(raw, crBefore, ctrlZ);
  }
  return ctrlZ != 0;
}
#endif

#if defined(ZENTARY_MARK_AVX512)
#define ZENTARY_MARK_AVX512_VBMI 1

// MarkAvx512 where the processor also has AVX-512 VBMI: a table of 128 bytes looked up with one
// instruction tells, for every byte, which keywords may start there, and one table for each
// distance tells which keywords may end there, so that one test of the two finds them all.
#define ZENTARY_TARGET_AVX512_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi,gfni")))

// The keywords by their bit in the tables.
struct KeywordEnd {
  char first;
  char last;
  int distance;  // from the first character to the last
};
constexpr KeywordEnd kKeywordEnds[] = {{'L', 'E', 11}, {'D', 'D', 9}, {'U', 'D', 7},
                                       {'*', 'R', 5},  {'S', 'Y', 7}, {'N', 'Y', 7}};

// A byte's place in a table of 128 that does not tell the cases apart but does tell a byte above
// 127 from the others: its bits 0 to 4, 6 and 7, leaving out the case bit 5.
constexpr int CaselessPlace(unsigned char c) { return (c & 0x1f) | ((c >> 1) & 0x60); }

struct Table128 {
  std::uint8_t bytes[128] = {};
};

// The first characters, looked up by the byte's own low 7 bits: a byte above 127 is marked in
// any case.
constexpr Table128 FirstCharacters() {
  Table128 table;
  for (std::size_t bit = 0; bit < std::size(kKeywordEnds); ++bit) {
    auto c = static_cast<unsigned char>(Folded(kKeywordEnds[bit].first));
    // S and N share the bit of their common end.
    std::size_t shared = kKeywordEnds[bit].first == 'N' ? bit - 1 : bit;
    // The tables are made at compile time, where a shift too wide would not compile.
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
    table.bytes[c] |= static_cast<std::uint8_t>(1u << shared);
    table.bytes[c ^ 0x20] |= static_cast<std::uint8_t>(1u << shared);
  }
  return table;
}

// The last characters at `distance`, looked up by CaselessPlace.
constexpr Table128 LastCharacters(int distance) {
  Table128 table;
  for (std::size_t bit = 0; bit < std::size(kKeywordEnds); ++bit) {
    if (kKeywordEnds[bit].distance != distance || kKeywordEnds[bit].first == 'N') continue;
    auto c = static_cast<unsigned char>(Folded(kKeywordEnds[bit].last));
    table.bytes[CaselessPlace(c)] |= static_cast<std::uint8_t>(1u << bit);
  }
  return table;
}

constexpr Table128 kFirstCharacters = FirstCharacters();
constexpr Table128 kLastCharacters5 = LastCharacters(5);
constexpr Table128 kLastCharacters7 = LastCharacters(7);
constexpr Table128 kLastCharacters9 = LastCharacters(9);
constexpr Table128 kLastCharacters11 = LastCharacters(11);

struct VbmiTable {
  __m512i low, high;
};

ZENTARY_TARGET_AVX512_VBMI inline VbmiTable LoadTable(const Table128& table) {
  return {_mm512_loadu_si512(table.bytes), _mm512_loadu_si512(table.bytes + 64)};
}

ZENTARY_TARGET_AVX512_VBMI inline __m512i LookUp(const VbmiTable& table, __m512i places) {
  return _mm512_permutex2var_epi8(table.low, places, table.high);
}

// CaselessPlace of each of the 64 bytes at `at` (bit 7 of a place is not looked at).
ZENTARY_TARGET_AVX512_VBMI inline __m512i CaselessPlaces(const char* at) {
  // Each byte of the matrix picks the bits of one bit of the place, bit 7 first.
  const __m512i matrix = _mm512_set1_epi64(0x0102040810408000);
  return _mm512_gf2p8affine_epi64_epi8(_mm512_loadu_si512(reinterpret_cast<const void*>(at)),
                                       matrix, 0);
}

ZENTARY_TARGET_AVX512_VBMI bool MarkAvx512Vbmi(const char* text, std::size_t size,
                                               std::uint64_t* bits, std::uint64_t* ends) {
  const VbmiTable first = LoadTable(kFirstCharacters);
  const VbmiTable last5 = LoadTable(kLastCharacters5);
  const VbmiTable last7 = LoadTable(kLastCharacters7);
  const VbmiTable last9 = LoadTable(kLastCharacters9);
  const VbmiTable last11 = LoadTable(kLastCharacters11);
  std::uint64_t ctrlZ = 0;
  std::uint64_t crBefore = 0;
  for (std::size_t at = 0; at < size; at += 64) {
    const char* p = text + at;
    __m512i raw = _mm512_loadu_si512(reinterpret_cast<const void*>(p));
    __m512i lasts = _mm512_ternarylogic_epi32(LookUp(last5, CaselessPlaces(p + 5)),
                                              LookUp(last7, CaselessPlaces(p + 7)),
                                              LookUp(last9, CaselessPlaces(p + 9)), 0xfe);
    lasts = _mm512_or_si512(lasts, LookUp(last11, CaselessPlaces(p + 11)));
    std::uint64_t hits = _mm512_test_epi8_mask(LookUp(first, raw), lasts);
    hits |= _mm512_movepi8_mask(raw);  // the top bit of a byte above 127
    bits[at / 64] = hits;
    ends[at / 64] = LineEndsAvx512(raw, crBefore, ctrlZ);
  }
  return ctrlZ != 0;
}
#endif

#if defined(__SSE2__)
template <bool kEnds>
bool MarkSse2(const char* text, std::size_t size, std::uint64_t* bits, std::uint64_t* ends) {
  const __m128i fold = _mm_set1_epi8(0x20);
  auto folded = [&](const char* at) {
    return _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), fold);
  };
  auto is = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(Folded(c))); };
  auto* words = reinterpret_cast<std::uint16_t*>(bits);
  __m128i ctrlZ = _mm_setzero_si128();
  unsigned crBefore = 0;
  for (std::size_t at = 0; at < size; at += 16) {
    const char* p = text + at;
    __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i f0 = _mm_or_si128(raw, fold);
    __m128i f5 = folded(p + 5);
    __m128i f7 = folded(p + 7);
    __m128i f9 = folded(p + 9);
    __m128i f11 = folded(p + 11);
    __m128i y7 = is(f7, 'Y');
    __m128i hits = _mm_or_si128(_mm_or_si128(_mm_and_si128(is(f0, 'L'), is(f11, 'E')),
                                             _mm_and_si128(is(f0, 'D'), is(f9, 'D'))),
                                _mm_or_si128(_mm_and_si128(is(f0, 'U'), is(f7, 'D')),
                                             _mm_and_si128(is(f0, '*'), is(f5, 'R'))));
    hits = _mm_or_si128(hits, _mm_and_si128(_mm_or_si128(is(f0, 'S'), is(f0, 'N')), y7));
    hits = _mm_or_si128(hits, raw);
    auto word = static_cast<std::uint16_t>(_mm_movemask_epi8(hits));
    std::memcpy(&words[at / 16], &word, 2);
    if constexpr (kEnds) {
      auto cr = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(raw, _mm_set1_epi8(kCr))));
      auto lf = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(raw, _mm_set1_epi8(kLf))));
      ctrlZ = _mm_or_si128(ctrlZ, _mm_cmpeq_epi8(raw, _mm_set1_epi8(kCtrlZ)));
      auto lineEnds = static_cast<std::uint16_t>(cr | (lf & ~((cr << 1) | crBefore)));
      crBefore = cr >> 15;
      std::memcpy(reinterpret_cast<char*>(ends) + at / 8, &lineEnds, 2);
    }
  }
  return _mm_movemask_epi8(ctrlZ) != 0;
}
#endif

// MarkKeywordStarts, and the line ends in `ends` (whole words for every block) unless it is
// null; whether a Ctrl-Z may stand in the text.
bool Mark(const char* text, std::size_t size, KeywordMarks& marks, std::uint64_t* ends) {
  // Whole words for every block written, and two more for MarksFrom past the end.
  marks.bits.assign(size / 64 + 3, 0);
  const VectorLevel level = UsableVectorLevel();
#if defined(ZENTARY_MARK_AVX2)
#if defined(ZENTARY_MARK_AVX512)
#if defined(ZENTARY_MARK_AVX512_VBMI)
  if (level >= VectorLevel::kAvx512Vbmi && ends != nullptr) {
    return MarkAvx512Vbmi(text, size, marks.bits.data(), ends);
  }
#endif
  if (level >= VectorLevel::kAvx512 && ends != nullptr) {
    return MarkAvx512(text, size, marks.bits.data(), ends);
  }
#endif
  if (level >= VectorLevel::kAvx2) {
    if (ends != nullptr) return MarkAvx2<true>(text, size, marks.bits.data(), ends);
    return MarkAvx2<false>(text, size, marks.bits.data(), nullptr);
  }
#endif
#if defined(__SSE2__)
  if (level >= VectorLevel::kSse2) {
    if (ends != nullptr) return MarkSse2<true>(text, size, marks.bits.data(), ends);
    return MarkSse2<false>(text, size, marks.bits.data(), nullptr);
  }
#endif
  return MarkPlainly(text, size, marks.bits.data(), ends);
}

}  // namespace

void MarkKeywordStarts(const char* text, std::size_t size, KeywordMarks& marks) {
  Mark(text, size, marks, nullptr);
}

void MarkLogText(const char* text, std::size_t size, LogMarks& marks) {
  marks.ends.assign(size / 64 + 2, 0);
  std::size_t textEnd = size;
  if (Mark(text, size, marks.keywords, marks.ends.data())) {
    const void* ctrlZ = std::memchr(text, kCtrlZ, size);
    if (ctrlZ != nullptr)
      textEnd = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - text);
  }
  marks.textEnd = textEnd;
  // Nothing past the end counts, and a line that is still open there ends there.
  std::uint64_t& last = marks.ends[textEnd / 64];
  last &= (std::uint64_t{1} << (textEnd % 64)) - 1;
  if (textEnd > 0 && text[textEnd - 1] != kCr && text[textEnd - 1] != kLf) {
    last |= std::uint64_t{1} << (textEnd % 64);
  }
  for (std::size_t word = textEnd / 64 + 1; word < marks.ends.size(); ++word) marks.ends[word] = 0;
}

std::uint8_t LineKeywords(const char* line, std::size_t length) {
  if (length > 80) length = 80;
  KeywordMarks marks;
  MarkKeywordStarts(line, length, marks);
  return LineKeywords(line, marks, 0, length);
}

}  // namespace zentary
