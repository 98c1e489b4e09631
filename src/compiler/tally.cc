#include "compiler/tally.h"

#include <cstdint>
#include <utility>

#include "shared/error_log.h"
#include "shared/text.h"

namespace zentary {

namespace {

bool Contains(const std::string& line, const char* keyword) {
  return line.find(keyword) != std::string::npos;
}

// Reads a whole text as a number the way the board's own tools do: blanks, then an optional
// sign, then decimal digits or "$" and hexadecimal digits, and nothing after them.
bool ReadInteger(const std::string& text, std::int64_t* value) {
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

}  // namespace

std::string CallerName(const std::string& logOnLine) {
  std::string name;
  std::size_t bracket = logOnLine.find('[');
  if (bracket != std::string::npos && bracket + 1 > 7) name = logOnLine.substr(6, bracket - 6);
  return PadRight(TrimControls(Cut(name, kUserNameLength)), kUserNameLength);
}

std::uint16_t CallerNumber(const std::string& secondLine) {
  std::size_t dot = secondLine.find('.');
  if (dot == std::string::npos || dot + 1 <= 24) return 0;
  std::int64_t value = 0;
  if (!ReadInteger(secondLine.substr(23, dot - 23), &value)) return 0;
  return static_cast<std::uint16_t>(value & 0xFFFF);
}

void TallyCall(CompilerState& state, const CallRecord& record) {
  const int n = record.count;
  if (n == 0) return;
  const std::string& logOn = record.Line(1);
  if (!Contains(logOn, "BAUD") && !Contains(logOn, "ON LOCALLY")) return;

  std::string name = CallerName(logOn);
  std::uint16_t number = n >= 2 ? CallerNumber(record.Line(2)) : 0;

  UserTable& users = state.users;
  int i = 1;
  while (i <= users.UserCount() && users[i].Name != name) ++i;
  if (i <= users.UserCount()) {
    users[i].UserNumber = number;
    state.services.console.WriteLine("Updating " + BlankControls(name));
  } else {
    if (users.UserCount() >= kUserCapacity) {
      ReportError(state.services, "Too many users!  New user not added.");
      return;
    }
    state.services.console.WriteLine("Adding  " + BlankControls(name));
    UserStatRecord& added = users.Append(state.NewUserTemplate);
    added.Name = name;
    added.UserNumber = number;
    i = users.UserCount();
  }
  state.ChangedFlag = true;

  CountOne(users[i].Calls);
  while (i > 1 && users[i].Calls > users[i - 1].Calls) {
    std::swap(users[i], users[i - 1]);
    --i;
  }

  UserStatRecord& caller = users[i];
  for (int j = 3; j <= n - 1; ++j) {
    const std::string& line = record.Line(j);
    if (Contains(line, "LINE MESSAGE")) {
      CountOne(caller.Messages);
    } else if (Contains(line, "DOWNLOADED")) {
      CountOne(caller.Downloads);
    } else if (Contains(line, "UPLOADED")) {
      CountOne(caller.Uploads);
    } else if (Contains(line, "* DOOR")) {
      CountOne(caller.DoorsOpened);
    } else if (Contains(line, "SECURITY")) {
      CountOne(caller.SecurityViolations);
    }
  }
  if (!Contains(record.Line(n), "NORMALLY")) CountOne(caller.CarrierDrops);
}

}  // namespace zentary
