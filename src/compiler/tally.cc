#include "compiler/tally.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "compiler/activity_keywords.h"
#include "shared/text.h"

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

// The same, sixteen places at a time for the short lines of a call record: the places where
// the keyword's first and last characters stand are the only ones compared whole.
bool Contains(std::string_view line, std::string_view keyword) {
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

// CountOne `times` times.
void CountMany(std::uint16_t& counter, std::uint16_t times) {
  counter = static_cast<std::uint16_t>(std::min<unsigned>(UINT16_MAX, unsigned{counter} + times));
}

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// CallerName into `name`, reusing its storage.
void CallerNameInto(std::string_view logOnLine, std::string& name) {
  std::string_view field;
  std::size_t bracket = logOnLine.find('[');
  if (bracket != std::string_view::npos && bracket + 1 > 7) {
    field = logOnLine.substr(6, bracket - 6).substr(0, kUserNameLength);
  }
  std::size_t begin = 0;
  std::size_t end = field.size();
  while (begin < end && IsControlOrBlank(field[begin])) ++begin;
  while (end > begin && IsControlOrBlank(field[end - 1])) --end;
  name.assign(field.data() + begin, end - begin);
  name.resize(kUserNameLength, ' ');
}

// The console line of a compiled call, with its line end: `label` and the name, whose
// control characters show as blanks.
void ShowCaller(Console& console, std::string_view label, const std::string& name) {
  char line[16 + kUserNameLength];
  std::size_t length = label.size();
  std::memcpy(line, label.data(), length);
  for (char c : std::string_view(name).substr(0, kUserNameLength)) {
    unsigned char byte = static_cast<unsigned char>(c);
    line[length++] = byte < 32 || byte == 127 ? ' ' : c;
  }
  line[length++] = '\n';
  console.Write(std::string_view(line, length));
}

}  // namespace

std::string CallerName(const std::string& logOnLine) {
  std::string name;
  CallerNameInto(logOnLine, name);
  return name;
}

std::uint16_t CallerNumber(std::string_view secondLine) {
  std::size_t dot = secondLine.find('.');
  if (dot == std::string_view::npos || dot + 1 <= 24) return 0;
  std::int64_t value = 0;
  if (!ReadInteger(secondLine.substr(23, dot - 23), &value)) return 0;
  return static_cast<std::uint16_t>(value & 0xFFFF);
}

void TallyCall(CompilerState& state, const CallRecord& record) {
  TallyCache cache(state.users);
  TallyCall(state, record, cache);
}

CallSummary SummaryOf(const CallRecord& record) {
  CallSummary call;
  const int n = record.count;
  call.count = n;
  if (n >= 1) call.logOnLine = record.Line(1);
  if (n >= 2) call.secondLine = record.Line(2);
  for (int j = 3; j <= n - 1; ++j) ++call.activities[static_cast<int>(ActivityOfLine(record.Line(j)))];
  call.lastLineNormal = n >= 1 && Contains(record.Line(n), "NORMALLY");
  return call;
}

void TallyCall(CompilerState& state, const CallRecord& record, TallyCache& cache) {
  if (record.count == 0) return;
  TallyCall(state, SummaryOf(record), cache);
}

void TallyCall(CompilerState& state, const CallSummary& call, TallyCache& cache) {
  const int n = call.count;
  if (n == 0) return;
  std::string_view logOn = call.logOnLine;
  if (!Contains(logOn, "BAUD") && !Contains(logOn, "ON LOCALLY")) return;

  std::string& name = cache.name;
  CallerNameInto(logOn, name);
  std::uint16_t number = n >= 2 ? CallerNumber(call.secondLine) : 0;

  UserTable& users = state.users;
  int i = cache.index.Find(users, name);
  if (i != 0) {
    users[i].UserNumber = number;
    ShowCaller(state.services.console, "Updating ", name);
  } else {
    if (users.UserCount() >= kUserCapacity) {
      ReportError(state.services, cache.errorLog, "Too many users!  New user not added.");
      return;
    }
    ShowCaller(state.services.console, "Adding  ", name);
    UserStatRecord& added = users.Append(state.NewUserTemplate);
    added.Name = name;
    added.UserNumber = number;
    i = users.UserCount();
    cache.index.Added(users, i);
  }
  state.ChangedFlag = true;

  CountOne(users[i].Calls);
  // The caller moves up past every user with fewer calls, one exchange at a time; moving
  // it there at once and the users it passes down by one gives the same order.
  const std::uint16_t calls = users[i].Calls;
  int place = i;
  while (place > 1 && calls > users[place - 1].Calls) --place;
  if (place < i) {
    std::rotate(&users[place], &users[i], &users[i] + 1);
    cache.index.MovedUp(i, place);
    i = place;
  }

  UserStatRecord& caller = users[i];
  CountMany(caller.Messages, call.activities[static_cast<int>(Activity::kMessage)]);
  CountMany(caller.Downloads, call.activities[static_cast<int>(Activity::kDownload)]);
  CountMany(caller.Uploads, call.activities[static_cast<int>(Activity::kUpload)]);
  CountMany(caller.DoorsOpened, call.activities[static_cast<int>(Activity::kDoor)]);
  CountMany(caller.SecurityViolations, call.activities[static_cast<int>(Activity::kSecurity)]);
  if (!call.lastLineNormal) CountOne(caller.CarrierDrops);
}

}  // namespace zentary
