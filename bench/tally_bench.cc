// The tally's hot pieces: the keywords of a record line and the lookup of a caller.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/sample_lines.h"
#include "compiler/caller_index.h"
#include "compiler/log_marks.h"

namespace zentary {
namespace {

void BM_LineKeywords(benchmark::State& state) {
  std::vector<std::string> lines = SampleLines();
  std::size_t bytes = 0;
  for (std::string& line : lines) {
    bytes += line.size();
    line.append(kKeywordsPadding, ' ');
  }
  for (auto _ : state) {
    for (const std::string& line : lines) {
      benchmark::DoNotOptimize(LineKeywords(line.data(), line.size() - kKeywordsPadding));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_LineKeywords);

std::string CallerNameOf(int k) {
  std::string name = "CALLER NUMBER " + std::to_string(k);
  return name + std::string(20 - name.size(), ' ');
}

UserTable TableOf(int users) {
  UserTable table;
  for (int k = 0; k < users; ++k) {
    UserStatRecord user;
    user.Name = CallerNameOf(k);
    table.Append(user);
  }
  return table;
}

// A hit anywhere in the table, and a miss (a caller the full table has no room for).
void BM_CallerIndexFind(benchmark::State& state) {
  UserTable table = TableOf(static_cast<int>(state.range(0)));
  CallerIndex index(table);
  std::vector<std::string> names;
  for (int k = 0; k < 64; ++k) names.push_back(CallerNameOf(k * 37 % (table.UserCount() + 20)));
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(index.Find(name.data()));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_CallerIndexFind)->Arg(100)->Arg(1500);

// The search from slot 1 that the index replaces, for comparison.
void BM_CallerLinearFind(benchmark::State& state) {
  UserTable table = TableOf(static_cast<int>(state.range(0)));
  std::vector<std::string> names;
  for (int k = 0; k < 64; ++k) names.push_back(CallerNameOf(k * 37 % (table.UserCount() + 20)));
  for (auto _ : state) {
    for (const std::string& name : names) {
      int slot = 1;
      while (slot <= table.UserCount() && table[slot].Name != name) ++slot;
      benchmark::DoNotOptimize(slot);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_CallerLinearFind)->Arg(100)->Arg(1500);

}  // namespace
}  // namespace zentary
