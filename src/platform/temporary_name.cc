/*
 * Builds names of the form ".<name>.<16 hex digits>.tmp" and takes them apart again. The two
 * directions share kHexDigits and kSuffix, so a change to the format must be made in both.
 */
#include "platform/temporary_name.h"

#include <cstdio>
#include <random>

namespace zentary {

namespace {
constexpr std::size_t kHexDigits = 16;
constexpr std::string_view kSuffix = ".tmp";
}  // namespace

std::string TemporaryFileName(std::string_view targetName, std::uint64_t number) {
  char digits[kHexDigits + 1];
  // Zero padding gives exactly 16 lower-case digits: "a.txt" with 255 becomes
  // ".a.txt.00000000000000ff.tmp".
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
  std::string name;
  name.reserve(targetName.size() + 2 + kHexDigits + kSuffix.size());
  name.push_back('.');
  name.append(targetName);
  name.push_back('.');
  name.append(digits, kHexDigits);
  name.append(kSuffix);
  return name;
}

std::uint64_t UnpredictableNumber() {
  std::random_device device;
  // Two 32-bit draws fill the high and the low half.
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::optional<std::string> TargetOfTemporaryName(std::string_view name) {
  // The shortest is "." + one character + "." + digits + ".tmp".
  const std::size_t tail = 1 + kHexDigits + kSuffix.size();
  if (name.size() < 2 + tail || name.front() != '.' || !name.ends_with(kSuffix)) {
    return std::nullopt;
  }
  const std::string_view digits =
      name.substr(name.size() - kSuffix.size() - kHexDigits, kHexDigits);
  if (name[name.size() - tail] != '.') return std::nullopt;
  for (char c : digits) {
    // Upper-case digits are refused, since TemporaryFileName writes lower-case ones.
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  // In the 27 characters of ".a.txt.00000000000000ff.tmp" the tail takes 21, which leaves 5 after
  // the first dot: "a.txt".
  return std::string(name.substr(1, name.size() - 1 - tail));
}

}  // namespace zentary
