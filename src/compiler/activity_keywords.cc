#include "compiler/activity_keywords.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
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

}  // namespace zentary
