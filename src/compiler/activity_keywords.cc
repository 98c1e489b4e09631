#include "compiler/activity_keywords.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/vector_level.h"
#include "platform/national_upper.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentary {

namespace {

struct Keyword {
  std::string_view text;
  Activity activity;
};

// In the order in which they are tested: a line counts the first one it contains.
constexpr Keyword kKeywords[] = {{"LINE MESSAGE", Activity::kMessage},
                                 {"DOWNLOADED", Activity::kDownload},
                                 {"UPLOADED", Activity::kUpload},
                                 {"* DOOR", Activity::kDoor},
                                 {"SECURITY", Activity::kSecurity}};
constexpr std::size_t kShortestKeyword = 6;
constexpr std::size_t kLongestKeyword = 12;

Activity ActivityBySearching(std::string_view line) {
  for (const Keyword& keyword : kKeywords) {
    if (line.find(keyword.text) != std::string_view::npos) return keyword.activity;
  }
  return Activity::kNone;
}

}  // namespace

#if defined(__SSE2__)

namespace {

// The positions of `block` (16 characters from `text`) at which keyword K may start: where
// its first and its last character stand.
template <int K>
int Candidates(const char* text, __m128i block) {
  constexpr std::string_view keyword = kKeywords[K].text;
  __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + keyword.size() - 1));
  return _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(keyword.front())),
                                         _mm_cmpeq_epi8(ends, _mm_set1_epi8(keyword.back()))));
}

// Bit K set when keyword K stands at one of the `candidates` positions of `text`.
template <int K>
unsigned Confirmed(const char* text, int candidates) {
  constexpr std::string_view keyword = kKeywords[K].text;
  for (; candidates != 0; candidates &= candidates - 1) {
    const char* at = text + __builtin_ctz(static_cast<unsigned>(candidates));
    if (std::memcmp(at, keyword.data(), keyword.size()) == 0) return 1u << K;
  }
  return 0;
}

}  // namespace

Activity ActivityOfLine(std::string_view line) {
  // Record lines are at most 80 characters; longer texts take the plain way.
  constexpr std::size_t kMaxFast = 128;
  if (line.size() > kMaxFast) return ActivityBySearching(line);
  if (line.size() < kShortestKeyword) return Activity::kNone;
  // A copy followed by zeros (which no keyword holds), so that every load stays inside it.
  constexpr std::size_t kTail = 16 + kLongestKeyword;
  alignas(16) char text[kMaxFast + kTail];
  std::memcpy(text, line.data(), line.size());
  std::memset(text + line.size(), 0, kTail);

  unsigned found = 0;  // bit k: keyword k occurs
  for (std::size_t at = 0; at + kShortestKeyword <= line.size(); at += 16) {
    const char* p = text + at;
    __m128i block = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
    int c0 = Candidates<0>(p, block);
    int c1 = Candidates<1>(p, block);
    int c2 = Candidates<2>(p, block);
    int c3 = Candidates<3>(p, block);
    int c4 = Candidates<4>(p, block);
    if ((c0 | c1 | c2 | c3 | c4) == 0) continue;
    found |= Confirmed<0>(p, c0) | Confirmed<1>(p, c1) | Confirmed<2>(p, c2) |
             Confirmed<3>(p, c3) | Confirmed<4>(p, c4);
    if (found & 1u) break;  // nothing goes before the first keyword
  }
  if (found == 0) return Activity::kNone;
  return kKeywords[__builtin_ctz(found)].activity;
}

#else

Activity ActivityOfLine(std::string_view line) { return ActivityBySearching(line); }

#endif

namespace {

constexpr std::string_view kNormally = "NORMALLY";
constexpr std::size_t kMaxKeywordsLine = 80;

// LineKeywords the plain way: upper-case a copy, then search it.
std::uint8_t KeywordsBySearching(const char* line, std::size_t length) {
  char upper[kMaxKeywordsLine];
  for (std::size_t i = 0; i < length; ++i) {
    upper[i] = static_cast<char>(NationalUpper(static_cast<unsigned char>(line[i])));
  }
  std::string_view text(upper, length);
  auto kinds = static_cast<std::uint8_t>(ActivityBySearching(text));
  if (text.find(kNormally) != std::string_view::npos) kinds |= kNormallyBit;
  return kinds;
}

}  // namespace

namespace {

// The keywords a line is looked at for: the five activities in their order, then "NORMALLY".
// Their first characters differ, so the character at a marked place names the one keyword
// that may stand there.
constexpr std::string_view kLineKeywords[] = {"LINE MESSAGE", "DOWNLOADED", "UPLOADED",
                                              "* DOOR",       "SECURITY",   "NORMALLY"};
constexpr int kLineKeywordCount = 6;
constexpr std::uint8_t kNoKeyword = 0xFE;
constexpr std::uint8_t kAbove127 = 0xFF;

// For every byte: the keyword that starts with it (in either case), or kAbove127.
constexpr std::array<std::uint8_t, 256> BuildStarts() {
  std::array<std::uint8_t, 256> starts{};
  for (int c = 0; c < 256; ++c) starts[c] = c >= 128 ? kAbove127 : kNoKeyword;
  for (int k = 0; k < kLineKeywordCount; ++k) {
    char first = kLineKeywords[k].front();
    starts[static_cast<unsigned char>(first)] = static_cast<std::uint8_t>(k);
    if (first >= 'A' && first <= 'Z') starts[static_cast<unsigned char>(first | 0x20)] = static_cast<std::uint8_t>(k);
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

constexpr char Folded(char c) { return static_cast<char>(c | 0x20); }

// The bytes that stop a line of the log.
constexpr char kCr = 13;
constexpr char kLf = 10;
constexpr char kCtrlZ = 26;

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
    if (text[i] == kCr || (text[i] == kLf && (i == 0 || text[i - 1] != kCr)))
      ends[i / 64] |= std::uint64_t{1} << (i % 64);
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
    __m256i hits = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(IsAvx2(f0, 'L'), IsAvx2(f11, 'E')),
                        _mm256_and_si256(IsAvx2(f0, 'D'), IsAvx2(f9, 'D'))),
        _mm256_or_si256(_mm256_and_si256(IsAvx2(f0, 'U'), IsAvx2(f7, 'D')),
                        _mm256_and_si256(IsAvx2(f0, '*'), IsAvx2(f5, 'R'))));
    hits = _mm256_or_si256(hits, _mm256_and_si256(_mm256_or_si256(IsAvx2(f0, 'S'), IsAvx2(f0, 'N')), y7));
    hits = _mm256_or_si256(hits, raw);  // the top bit of a byte above 127
    std::uint32_t word = static_cast<std::uint32_t>(_mm256_movemask_epi8(hits));
    std::memcpy(&words[at / 32], &word, 4);
    if constexpr (kEnds) {
      auto cr = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(raw, _mm256_set1_epi8(kCr))));
      auto lf = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(raw, _mm256_set1_epi8(kLf))));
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
    std::uint64_t cr = _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8(kCr));
    std::uint64_t lf = _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8(kLf));
    ctrlZ |= _mm512_cmpeq_epi8_mask(raw, _mm512_set1_epi8(kCtrlZ));
    ends[at / 64] = cr | (lf & ~((cr << 1) | crBefore));
    crBefore = cr >> 63;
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

}  // namespace

namespace {

// MarkKeywordStarts, and the line ends in `ends` (whole words for every block) unless it is
// null; whether a Ctrl-Z may stand in the text.
bool Mark(const char* text, std::size_t size, KeywordMarks& marks, std::uint64_t* ends) {
  // Whole words for every block written, and two more for MarksFrom past the end.
  marks.bits.assign(size / 64 + 3, 0);
  const VectorLevel level = UsableVectorLevel();
#if defined(ZENTARY_MARK_AVX2)
#if defined(ZENTARY_MARK_AVX512)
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
    if (ctrlZ != nullptr) textEnd = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - text);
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

std::uint8_t LineKeywords(const char* line, std::size_t length) {
  if (length > kMaxKeywordsLine) length = kMaxKeywordsLine;
  KeywordMarks marks;
  MarkKeywordStarts(line, length, marks);
  return LineKeywords(line, marks, 0, length);
}

}  // namespace zentary
