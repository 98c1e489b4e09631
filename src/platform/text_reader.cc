#include "platform/text_reader.h"

#include "platform/run_error.h"

namespace zentary {

namespace {
constexpr int kCtrlZ = 26;
constexpr int kCr = 13;
constexpr int kLf = 10;

bool IsEnd(int c) { return c < 0 || c == kCtrlZ; }
bool IsLineEnd(int c) { return c == kCr || c == kLf; }
}  // namespace

TextReader::TextReader(InputFile& file, std::size_t bufferSize)
    : file_(file), buffer_(bufferSize) {}

bool TextReader::Refill() {
  if (exhausted_) return false;
  position_ = 0;
  length_ = file_.Read(buffer_.data(), buffer_.size());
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
    if (c == ' ' || c == '\t' || IsLineEnd(c)) {
      ++position_;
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
    ThrowRunError(kInvalidNumericFormat, file_.name());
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
      ThrowRunError(kInvalidNumericFormat, file_.name());
    }
    value = value * base + digit;
  }
  return negative ? -value : value;
}

void TextReader::TakeLineEnd() {
  int c = Peek();
  if (c == kCr) {
    ++position_;
    if (Peek() == kLf) ++position_;
  } else if (c == kLf) {
    ++position_;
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
  line = ReadString(maxLength);
  SkipLine();
  return true;
}

}  // namespace zentary
