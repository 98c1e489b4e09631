#include "platform/text_reader.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/line_ends.h"
#include "platform/run_error.h"

namespace zentary {

namespace {

// Peek gives bytes as 0 to 255, so a negative value can only be the physical end, even in a file
// with 0xFF bytes.
bool IsEnd(int c) { return c < 0 || c == kCtrlZ; }
bool IsLineEnd(int c) { return c == kCr || c == kLf; }
bool Stops(char c) { return c == kCr || c == kLf || c == kCtrlZ; }

}  // namespace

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
    // Bit i of the mask stands for byte i, so the lowest set bit is the first stop: hits at bytes
    // 5 and 9 give 0x220 and the result p + 5. The count of trailing zeros is undefined for 0,
    // hence the test first.
    if (int mask = _mm_movemask_epi8(hits)) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  while (p < end && !Stops(*p)) ++p;
  // The byte loop above handles the last 15 bytes or fewer, which a 16-byte load would overrun,
  // and the whole range where SSE2 is absent.
  return p;
}

// The buffer holds kLinePadding bytes more than it reads, for the stretches of ReadStretch.
TextReader::TextReader(InputFile& file, std::size_t bufferSize)
    : file_(file), buffer_(bufferSize + kLinePadding) {}

bool TextReader::Refill() {
  if (exhausted_) return false;
  position_ = 0;
  length_ = file_.Read(buffer_.data(), buffer_.size() - kLinePadding);
  if (length_ == 0) exhausted_ = true;
  return length_ > 0;
}

bool TextReader::AtEnd() { return IsEnd(Peek()); }

bool TextReader::AtLineEnd() {
  int c = Peek();
  return IsEnd(c) || IsLineEnd(c);
}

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
  if (i == token.size() || token.size() - i > (base == 16 ? 15u : 18u))
    ThrowInvalidNumber();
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
    // This Peek may refill, which finds the LF of a pair that is split between two blocks.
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
    // Characters beyond maxLength are dropped here, but position_ still moves over them.
    if (line.size() < maxLength) line.append(begin, std::min(length, maxLength - line.size()));
    position_ += length;
    if (position_ < length_) break;
    if (!Refill()) return true;  // the physical end ends the line
  }
  // The line end, without a refill where the buffer holds it whole.
  char stop = buffer_[position_];
  // A Ctrl-Z matches none of these cases and stays: "ab", Ctrl-Z, "cd" gives the line "ab", and
  // the next call returns false. A CR as the buffer's last byte goes to TakeLineEnd, because the
  // byte after it has yet to be read.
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

bool TextReader::ReadStretch(Stretch& stretch) {
  if (skipRest_) {
    skipRest_ = false;
    std::string none;
    ReadLine(none, 0);  // the rest of an over-long line, with its line end
  }
  // Room for a line's first character and a CR after it.
  if (buffer_.size() < 2 + kLinePadding) buffer_.resize(2 + kLinePadding);
  // What the last stretch left (a line without its end) goes to the front, then the buffer
  // is filled.
  std::size_t capacity = buffer_.size() - kLinePadding;
  char* data = buffer_.data();
  std::size_t rest = length_ - position_;
  if (rest != 0 && position_ != 0) std::memmove(data, data + position_, rest);
  position_ = 0;
  length_ = rest;
  while (!exhausted_ && length_ < capacity) {
    std::size_t got = file_.Read(data + length_, capacity - length_);
    if (got == 0) exhausted_ = true;
    length_ += got;
  }
  if (length_ == 0) return false;
  std::size_t end = length_;
  if (!exhausted_) {
    // Up to the last line end whose next byte is in the buffer, so that a CR keeps its LF.
    end = 0;
    for (std::size_t q = length_ - 1; q-- > 0;) {
      if (IsLineEnd(data[q])) {
        end = q + 1 + (data[q] == kCr && data[q + 1] == kLf ? 1 : 0);
        break;
      }
    }
    if (end == 0 && data[length_ - 1] == kLf) {
      end = length_;  // one line that fills the buffer with its end
    } else if (end == 0) {
      // One line fills the buffer: its first part is the stretch, the rest is skipped (from
      // a CR at the end, which may have its LF in the next read).
      end = data[length_ - 1] == kCr ? length_ - 1 : length_;
      skipRest_ = true;
    }
  }
  position_ = end;
  stretch.text = data;
  stretch.size = end;
  return true;
}

}  // namespace zentary
