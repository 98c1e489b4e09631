#include "compiler/run_history.h"

#include <unordered_map>

namespace zentary {

namespace {

using Sums = std::array<std::uint32_t, kCategoryCount>;

std::unordered_map<std::string, Sums> SumsByName(const UserTable& table) {
  std::unordered_map<std::string, Sums> sums;
  for (int slot = 1; slot <= table.UserCount(); ++slot) {
    Sums& sum = sums[table[slot].Name];
    for (int k = 0; k < kCategoryCount; ++k) sum[k] += CategoryCounter(table[slot], k);
  }
  return sums;
}

}  // namespace

std::vector<CallerAdditions> RunAdditions(const UserTable& loaded, const UserTable& compiled) {
  const std::unordered_map<std::string, Sums> before = SumsByName(loaded);
  std::unordered_map<std::string, Sums> after = SumsByName(compiled);
  std::vector<CallerAdditions> additions;
  for (int slot = 1; slot <= compiled.UserCount(); ++slot) {
    const UserStatRecord& user = compiled[slot];
    const auto now = after.find(user.Name);
    if (now == after.end()) continue;  // a later user of a name already taken
    CallerAdditions caller{user.Name, user.UserNumber, {}};
    const auto then = before.find(user.Name);
    bool grew = false;
    for (int k = 0; k < kCategoryCount; ++k) {
      const std::uint32_t old = then == before.end() ? 0 : then->second[k];
      caller.counts[k] = now->second[k] > old ? now->second[k] - old : 0;
      grew |= caller.counts[k] != 0;
    }
    after.erase(now);
    if (grew) additions.push_back(caller);
  }
  return additions;
}

History& RunHistory(CompilerState& state) {
  if (!state.history) state.history = ReadHistory(state.services);
  return *state.history;
}

void PrepareHistory(CompilerState& state, const UserTable& loaded) {
  RunTime now;
  now.local = state.services.clock.NowWithOffset(&now.utcOffsetMinutes);
  History& history = RunHistory(state);
  AddRun(history, HistoryRun{now, RunAdditions(loaded, state.users)},
         state.compiledCalls.Calls(now));
  state.pendingHistory =
      std::make_unique<OutputFile>(state.services, kHistoryFileName, Durability::kSynced);
  EncodeHistory(history, [&](std::string_view bytes) { state.pendingHistory->Write(bytes); });
  state.pendingHistory->Finish();
}

}  // namespace zentary
