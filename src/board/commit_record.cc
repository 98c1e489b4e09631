#include "board/commit_record.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/temporary_name.h"
#include "text/text.h"

namespace zentary {

namespace {

constexpr std::string_view kFirstLine = "Zentary commit 1";
constexpr std::string_view kLineEnd = "\r\n";

constexpr std::array<std::uint64_t, 256> MakeTable() {
  std::array<std::uint64_t, 256> table{};
  for (std::uint64_t i = 0; i < 256; ++i) {
    std::uint64_t crc = i;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? 0xC96C5795D7870F42ULL : 0);
    table[i] = crc;
  }
  return table;
}

constexpr std::array<std::uint64_t, 256> kTable = MakeTable();

std::string Hex(std::uint64_t value) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

bool ParseNumber(std::string_view text, int base, std::uint64_t* value) {
  if (text.empty() || (base == 16 && text.size() != 16)) return false;
  for (char c : text) {
    if (base == 16 ? !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'))
                   : !std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value, base);
  return error == std::errc() && end == text.data() + text.size();
}

// A name of a file beside the record: no directory, no blank or control character.
bool PlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

// Cuts the line at the front of `text` (without its line end) off; false when none ends there.
bool TakeLine(std::string_view& text, std::string_view* line) {
  const std::size_t end = text.find(kLineEnd);
  if (end == std::string_view::npos) return false;
  *line = text.substr(0, end);
  text.remove_prefix(end + kLineEnd.size());
  return true;
}

// Splits "word a b" into its words at single blanks.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (std::size_t start = 0;;) {
    const std::size_t blank = line.find(' ', start);
    words.push_back(line.substr(start, blank - start));
    if (blank == std::string_view::npos) return words;
    start = blank + 1;
  }
}

}  // namespace

std::uint64_t Checksum64(std::string_view bytes, std::uint64_t crc) {
  crc = ~crc;
  for (char c : bytes) crc = kTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string FormatCommitRecord(const CommitRecord& record) {
  std::string text(kFirstLine);
  text += kLineEnd;
  text += "data " + std::to_string(record.dataSize) + " " + Hex(record.dataChecksum);
  text += kLineEnd;
  for (const CommitEntry& entry : record.entries) {
    text += "file " + entry.temporary + " " + entry.target;
    text += kLineEnd;
  }
  text += "end " + Hex(Checksum64(text));
  text += kLineEnd;
  return text;
}

std::optional<CommitRecord> ParseCommitRecord(std::string_view text) {
  if (text.size() > kCommitRecordLimit) return std::nullopt;
  const std::string_view whole = text;
  CommitRecord record;
  std::string_view line;
  if (!TakeLine(text, &line) || line != kFirstLine) return std::nullopt;
  if (!TakeLine(text, &line)) return std::nullopt;
  std::vector<std::string_view> words = Words(line);
  if (words.size() != 3 || words[0] != "data" || !ParseNumber(words[1], 10, &record.dataSize) ||
      !ParseNumber(words[2], 16, &record.dataChecksum)) {
    return std::nullopt;
  }
  for (;;) {
    const std::size_t at = whole.size() - text.size();
    if (!TakeLine(text, &line)) return std::nullopt;
    words = Words(line);
    if (words.size() == 2 && words[0] == "end") {
      std::uint64_t checksum = 0;
      if (!ParseNumber(words[1], 16, &checksum) || checksum != Checksum64(whole.substr(0, at)) ||
          !text.empty() || record.entries.empty()) {
        return std::nullopt;
      }
      return record;
    }
    if (words.size() != 3 || words[0] != "file" || !PlainName(words[1]) || !PlainName(words[2])) {
      return std::nullopt;
    }
    const std::optional<std::string> target = TargetOfTemporaryName(words[1]);
    if (!target || !SameIgnoringCase(*target, words[2])) return std::nullopt;
    record.entries.push_back({std::string(words[1]), std::string(words[2])});
  }
}

}  // namespace zentary
