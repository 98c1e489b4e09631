#include "compiler/run_history.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace zentary {

std::vector<CallerAdditions> RunAdditions(const CallerGains& gains, const UserTable& compiled) {
  std::vector<CallerAdditions> additions;
  additions.reserve(gains.size());
  std::unordered_set<std::string> taken;
  for (int slot = 1; slot <= compiled.UserCount(); ++slot) {
    const UserStatRecord& user = compiled[slot];
    const auto gained = gains.find(user.Name);
    if (gained == gains.end() || !taken.insert(user.Name).second) continue;
    CallerAdditions caller{user.Name, user.UserNumber, {}};
    for (int k = 0; k < kCategoryCount; ++k) {
      caller.counts[k] = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(gained->second[k], std::numeric_limits<std::uint32_t>::max()));
    }
    additions.push_back(caller);
  }
  return additions;
}

History& RunHistory(CompilerState& state) {
  if (!state.history) state.history = ReadHistory(state.services);
  return *state.history;
}

void PrepareHistory(CompilerState& state) {
  RunTime now;
  now.local = state.services.clock.NowWithOffset(&now.utcOffsetMinutes);
  History& history = RunHistory(state);
  AddRun(history, HistoryRun{now, RunAdditions(state.gains, state.users)},
         state.compiledCalls.Calls(now));
  state.pendingHistory =
      std::make_unique<OutputFile>(state.services, kHistoryFileName, Durability::kSynced);
  EncodeHistory(history, [&](std::string_view bytes) { state.pendingHistory->Write(bytes); });
  state.pendingHistory->Finish();
}

}  // namespace zentary
