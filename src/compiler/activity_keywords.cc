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
constexpr int kKeywordCount = 5;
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

Activity ActivityOfLine(std::string_view line) {
  // Record lines are at most 80 characters; longer texts take the plain way.
  constexpr std::size_t kMaxFast = 128;
  if (line.size() > kMaxFast) return ActivityBySearching(line);
  if (line.size() < kShortestKeyword) return Activity::kNone;
  // A copy padded with zeros (which no keyword holds), so that every load stays inside it.
  alignas(16) char text[kMaxFast + 16 + kLongestKeyword] = {};
  std::memcpy(text, line.data(), line.size());

  __m128i first[kKeywordCount];
  __m128i last[kKeywordCount];
  for (int k = 0; k < kKeywordCount; ++k) {
    first[k] = _mm_set1_epi8(kKeywords[k].text.front());
    last[k] = _mm_set1_epi8(kKeywords[k].text.back());
  }
  unsigned found = 0;  // bit k: keyword k occurs
  for (std::size_t at = 0; at + kShortestKeyword <= line.size(); at += 16) {
    // A keyword can start at a position only where its first and its last character are.
    int candidates[kKeywordCount];
    int any = 0;
    __m128i block = _mm_load_si128(reinterpret_cast<const __m128i*>(text + at));
    for (int k = 0; k < kKeywordCount; ++k) {
      __m128i ends = _mm_loadu_si128(
          reinterpret_cast<const __m128i*>(text + at + kKeywords[k].text.size() - 1));
      candidates[k] = _mm_movemask_epi8(
          _mm_and_si128(_mm_cmpeq_epi8(block, first[k]), _mm_cmpeq_epi8(ends, last[k])));
      any |= candidates[k];
    }
    if (any == 0) continue;
    for (int k = 0; k < kKeywordCount; ++k) {
      for (int mask = candidates[k]; mask != 0; mask &= mask - 1) {
        std::size_t position = at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        const std::string_view& keyword = kKeywords[k].text;
        if (std::memcmp(text + position, keyword.data(), keyword.size()) == 0) {
          found |= 1u << k;
          break;
        }
      }
    }
    if (found & 1u) break;  // nothing goes before the first keyword
  }
  if (found == 0) return Activity::kNone;
  return kKeywords[__builtin_ctz(found)].activity;
}

#else

Activity ActivityOfLine(std::string_view line) { return ActivityBySearching(line); }

#endif

}  // namespace zentary
