#include "shared/text_reader.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/run_error.h"
#include "text/line_ends.h"

namespace zentary {

namespace {

bool IsEnd(int c) { return c < 0 || c == kCtrlZ; }
bool IsLineEnd(int c) { return c == kCr || c == kLf; }
bool Stops(char c) { return c == kCr || c == kLf || c == kCtrlZ; }

}  // namespace

std::size_t ByteOrderMarkLength(std::string_view start) {
  return start.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

// Log lines are short and many: 16 bytes at a time.
const char* FindLineStop(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8(kCr);
  const __m128i lf = _mm_set1_epi8(kLf);
  const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
  while (end - p >= 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                _mm_cmpeq_epi8(bytes, ctrlZ));
    if (int mask = _mm_movemask_epi8(hits)) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  while (p < end && !Stops(*p)) ++p;
  return p;
}

TextReader::TextReader(InputFile& file, std::size_t bufferSize)
    // Room for a byte order mark in the first read.
    : file_(file), buffer_(std::max<std::size_t>(bufferSize, 3)) {}

bool TextReader::Refill() {
  if (exhausted_) return false;
  position_ = 0;
  length_ = file_.Read(buffer_.data(), buffer_.size());
  if (length_ == 0) exhausted_ = true;
  if (length_ > 0 && !begun_) {
    begun_ = true;
    position_ = ByteOrderMarkLength(std::string_view(buffer_.data(), length_));
    if (position_ == length_) return Refill();  // the mark alone filled the first read
  }
  return length_ > 0;
}

bool TextReader::AtEnd() { return IsEnd(Peek()); }

std::string TextReader::ReadString(std::size_t maxLength) {
  std::string text;
  while (text.size() < maxLength) {
    int c = Peek();
    if (IsEnd(c) || IsLineEnd(c)) break;
    text.push_back(static_cast<char>(c));
    ++position_;
  }
  return text;
}

char TextReader::ReadChar() {
  int c = Peek();
  if (IsEnd(c)) return static_cast<char>(kCtrlZ);
  if (c == kCr) return static_cast<char>(kCr);  // the line end stays for SkipLine
  if (c == kLf) return static_cast<char>(kCr);
  ++position_;
  return static_cast<char>(c);
}

std::int64_t TextReader::ReadNumber() {
  for (;;) {
    int c = Peek();
    if (c == ' ' || c == '\t') {
      ++position_;
      continue;
    }
    if (IsLineEnd(c)) {
      TakeLineEnd();
      continue;
    }
    if (IsEnd(c)) return 0;
    break;
  }
  std::string token;
  for (;;) {
    int c = Peek();
    if (IsEnd(c) || IsLineEnd(c) || c == ' ' || c == '\t') break;
    token.push_back(static_cast<char>(c));
    ++position_;
  }
  std::size_t i = 0;
  bool negative = false;
  if (token[i] == '+' || token[i] == '-') negative = token[i++] == '-';
  int base = 10;
  if (i < token.size() && token[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == token.size() || token.size() - i > (base == 16 ? 15u : 18u)) ThrowInvalidNumber();
  std::int64_t value = 0;
  for (; i < token.size(); ++i) {
    char c = token[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      ThrowInvalidNumber();
    }
    value = value * base + digit;
  }
  return negative ? -value : value;
}

void TextReader::ThrowInvalidNumber() {
  ThrowRunError(kInvalidNumericFormat, file_.name() + " line " + std::to_string(line_));
}

void TextReader::TakeLineEnd() {
  int c = Peek();
  if (c == kCr) {
    ++position_;
    ++line_;
    if (Peek() == kLf) ++position_;
  } else if (c == kLf) {
    ++position_;
    ++line_;
  }
}

void TextReader::SkipLine() {
  for (;;) {
    int c = Peek();
    if (IsEnd(c)) return;
    if (IsLineEnd(c)) break;
    ++position_;
  }
  TakeLineEnd();
}

bool TextReader::ReadLine(std::string& line, std::size_t maxLength) {
  line.clear();
  if (AtEnd()) return false;
  // What ReadString and SkipLine do, a buffer at a time instead of a byte at a time.
  for (;;) {
    const char* begin = buffer_.data() + position_;
    const char* stop = FindLineStop(begin, buffer_.data() + length_);
    std::size_t length = static_cast<std::size_t>(stop - begin);
    if (line.size() < maxLength) line.append(begin, std::min(length, maxLength - line.size()));
    position_ += length;
    if (position_ < length_) break;
    if (!Refill()) return true;  // the physical end ends the line
  }
  // The line end, without a refill where the buffer holds it whole.
  char stop = buffer_[position_];
  if (stop == kLf || (stop == kCr && position_ + 1 < length_ && buffer_[position_ + 1] != kLf)) {
    ++position_;
    ++line_;
  } else if (stop == kCr && position_ + 1 < length_) {
    position_ += 2;
    ++line_;
  } else if (stop == kCr) {
    TakeLineEnd();
  }
  return true;
}

}  // namespace zentary
