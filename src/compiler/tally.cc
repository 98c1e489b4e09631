#include "compiler/tally.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

namespace zentary {

namespace {

constexpr std::string_view kUpdating = "Updating ";
constexpr std::string_view kAdding = "Adding  ";

// CountOne `times` times.
void CountMany(std::uint16_t& counter, std::uint16_t times) {
  // The sum is formed in a wider type and held at the top: 65530 plus 10 gives 65535, not 4.
  counter = static_cast<std::uint16_t>(std::min<unsigned>(UINT16_MAX, unsigned{counter} + times));
}

// The console line of a compiled call, with its line end: `label` and the name, whose
// control characters show as blanks.
void AppendCallerLine(std::string& out, std::string_view label, const char* name) {
  const std::size_t at = out.size();
  out.resize(at + label.size() + kUserNameLength + 1);
  char* line = out.data() + at;
  std::memcpy(line, label.data(), label.size());
  line += label.size();
  for (std::size_t i = 0; i < kUserNameLength; ++i) {
    // Without the unsigned cast, name bytes above 127 could be negative where char is signed, and
    // would turn into blanks.
    const auto byte = static_cast<unsigned char>(name[i]);
    line[i] = byte < 32 || byte == 127 ? ' ' : name[i];
  }
  line[kUserNameLength] = '\n';
}

void ShowCaller(Console& console, std::string_view label, const char* name) {
  std::string line;
  AppendCallerLine(line, label, name);
  console.Write(line);
}

void WarnOverlongRecord(Services& services, int lines) {
  SoundAlarm(services);
  services.console.WriteLine();
  services.console.WriteLine("Too many lines in this calling record - " + std::to_string(lines));
  services.console.WriteLine("Contact programmer!");
  services.console.WriteLine();
}

}  // namespace

CallTally::CallTally(CompilerState& state)
    : state_(state),
      index_(state.users),
      reached_(static_cast<std::size_t>(std::max(state.users.UserCount(), kUserCapacity)) + 1, 0),
      gained_(reached_.size()) {}

void CallTally::Count(int slot, const CallSummary& call) {
  UserStatRecord& user = state_.users[slot];
  user.UserNumber = call.caller.number;
  ++callsCounted_;
  if (user.Calls != UINT16_MAX) {
    ++user.Calls;
    reached_[static_cast<std::size_t>(slot)] = callsCounted_;
  }
  CountMany(user.Messages, call.activities[static_cast<int>(Activity::kMessage)]);
  CountMany(user.Downloads, call.activities[static_cast<int>(Activity::kDownload)]);
  CountMany(user.Uploads, call.activities[static_cast<int>(Activity::kUpload)]);
  CountMany(user.DoorsOpened, call.activities[static_cast<int>(Activity::kDoor)]);
  CountMany(user.SecurityViolations, call.activities[static_cast<int>(Activity::kSecurity)]);
  if (!call.lastLineNormal) CountOne(user.CarrierDrops);
  std::array<std::uint64_t, kCategoryCount>& gained = gained_[static_cast<std::size_t>(slot)];
  ++gained[0];
  gained[1] += call.activities[static_cast<int>(Activity::kMessage)];
  gained[2] += call.activities[static_cast<int>(Activity::kUpload)];
  gained[3] += call.activities[static_cast<int>(Activity::kDownload)];
  gained[4] += call.activities[static_cast<int>(Activity::kDoor)];
  gained[5] += call.lastLineNormal ? 0 : 1;
  gained[6] += call.activities[static_cast<int>(Activity::kSecurity)];
  state_.compiledCalls.Add(call);
}

void CallTally::TallyCall(const CallSummary& call) {
  // The warning comes before the log-on test, so an overlong record that is no call is still
  // reported; one that is a call is counted after it.
  if (call.lines > kMaxRecordLines) WarnOverlongRecord(state_.services, call.lines);
  if (call.lines == 0 || !call.caller.logOn) return;
  const char* name = call.caller.name;
  const bool show = !state_.flags.Quiet;
  UserTable& users = state_.users;
  int slot = index_.Find(name);
  if (slot != 0) {
    if (show) ShowCaller(state_.services.console, kUpdating, name);
  } else {
    // A full table turns away only new names; callers already in it are still counted.
    if (users.UserCount() >= kUserCapacity) {
      ReportError(state_.services, errorLog_, "Too many users!  New user not added.");
      return;
    }
    if (show) ShowCaller(state_.services.console, kAdding, name);
    UserStatRecord& added = users.Append(state_.NewUserTemplate);
    added.Name.assign(name, kUserNameLength);
    slot = users.UserCount();
    index_.Add(name, slot);
  }
  state_.ChangedFlag = true;
  Count(slot, call);
}

// Changes the part alone, not the tally. Slot 0 tells Take to use TallyCall, either for an
// overlong record, whose warning must appear in order, or for a name not found yet. An earlier
// call may have added that name by then, so TallyCall looks it up again.
void CallTally::Prepare(LogPart& part) const {
  const bool show = !state_.flags.Quiet;
  if (show) part.console.reserve(part.calls.size() * (kUpdating.size() + kUserNameLength + 1));
  std::size_t kept = 0;
  for (const CallSummary& call : part.calls) {
    const bool overlong = call.lines > kMaxRecordLines;
    if (!call.caller.logOn && !overlong) continue;  // no call, nothing to show
    int slot = 0;
    if (call.caller.logOn && !overlong) {
      slot = index_.Find(call.caller.name);
      if (slot != 0 && show) AppendCallerLine(part.console, kUpdating, call.caller.name);
    }
    // The kept calls are packed to the front in place, and callers grows in step, so both have the
    // same index for a call.
    part.calls[kept++] = call;
    part.callers.push_back(slot);
  }
  part.calls.resize(kept);
}

// Console lines of known callers are held back and written in one piece before a call that writes
// its own. With slots 4, 7, 0, 2 the first two lines go out together, then TallyCall's output,
// then the line for slot 2 after the loop.
void CallTally::Take(const LogPart& part) {
  // Prepare writes only lines labelled kUpdating, all of one length, so a count of calls is enough
  // to cut the text.
  const std::size_t lineLength = state_.flags.Quiet ? 0 : kUpdating.size() + kUserNameLength + 1;
  Console& console = state_.services.console;
  std::size_t shown = 0;    // of the part's console lines
  std::size_t unshown = 0;  // calls counted since
  bool counted = false;
  for (std::size_t k = 0; k < part.calls.size(); ++k) {
    if (const int slot = part.callers[k]; slot != 0) {
      Count(slot, part.calls[k]);
      ++unshown;
      counted = true;
      continue;
    }
    if (unshown != 0) {
      console.Write(std::string_view(part.console).substr(shown, unshown * lineLength));
      shown += unshown * lineLength;
      unshown = 0;
    }
    TallyCall(part.calls[k]);
  }
  if (shown < part.console.size()) console.Write(std::string_view(part.console).substr(shown));
  if (counted) state_.ChangedFlag = true;
}

void CallTally::Finish() {
  UserTable& users = state_.users;
  if (callsCounted_ == 0) return;
  // By name, while the slots are those the calls were counted in.
  for (int slot = 1; slot <= users.UserCount(); ++slot) {
    const std::array<std::uint64_t, kCategoryCount>& gained =
        gained_[static_cast<std::size_t>(slot)];
    if (gained[0] == 0) continue;
    std::array<std::uint64_t, kCategoryCount>& sum = state_.gains[users[slot].Name];
    for (int k = 0; k < kCategoryCount; ++k) sum[k] += gained[k];
  }
  std::vector<int> order(static_cast<std::size_t>(users.UserCount()));
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (users[a].Calls != users[b].Calls) return users[a].Calls > users[b].Calls;
    return reached_[static_cast<std::size_t>(a)] < reached_[static_cast<std::size_t>(b)];
  });
  std::vector<UserStatRecord> ordered;
  ordered.reserve(order.size());
  for (int slot : order) ordered.push_back(std::move(users[slot]));
  for (std::size_t k = 0; k < ordered.size(); ++k)
    users[static_cast<int>(k) + 1] = std::move(ordered[k]);
}

std::uint64_t TallyLogText(CompilerState& state, InputFile& log, std::uint64_t offset,
                           const LogReadingOptions& options) {
  CallTally tally(state);
  const LogTextEnd end = ReadActivityLog(log, offset, tally, options);
  // The record still open at the end of the text comes back from the reader and is tallied here,
  // before the table is ordered.
  tally.TallyCall(end.open);
  tally.Finish();
  return end.ctrlZ;
}

}  // namespace zentary
