#include "compiler/tally.h"

#include <algorithm>
#include <cstdint>
#include <cstring>


namespace zentary {

namespace {

// CountOne `times` times.
void CountMany(std::uint16_t& counter, std::uint16_t times) {
  counter = static_cast<std::uint16_t>(std::min<unsigned>(UINT16_MAX, unsigned{counter} + times));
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

void TallyCall(CompilerState& state, const CallSummary& call, TallyCache& cache) {
  const CallerOfCall& caller = call.caller;
  // A record whose first line is not a log-on line is skipped.
  if (call.lines == 0 || !caller.logOn) return;
  std::string& name = cache.name;
  name.assign(caller.name, kUserNameLength);
  const std::uint16_t number = caller.number;

  UserTable& users = state.users;
  int i = cache.index.Find(users, name);
  if (i != 0) {
    users[i].UserNumber = number;
    if (!state.flags.Quiet) ShowCaller(state.services.console, "Updating ", name);
  } else {
    if (users.UserCount() >= kUserCapacity) {
      ReportError(state.services, cache.errorLog, "Too many users!  New user not added.");
      return;
    }
    if (!state.flags.Quiet) ShowCaller(state.services.console, "Adding  ", name);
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

  UserStatRecord& user = users[i];
  CountMany(user.Messages, call.activities[static_cast<int>(Activity::kMessage)]);
  CountMany(user.Downloads, call.activities[static_cast<int>(Activity::kDownload)]);
  CountMany(user.Uploads, call.activities[static_cast<int>(Activity::kUpload)]);
  CountMany(user.DoorsOpened, call.activities[static_cast<int>(Activity::kDoor)]);
  CountMany(user.SecurityViolations, call.activities[static_cast<int>(Activity::kSecurity)]);
  if (!call.lastLineNormal) CountOne(user.CarrierDrops);
}

}  // namespace zentary
