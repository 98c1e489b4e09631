// Ranking the users for the lists, and writing every list file, by the number of users.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/sample_lines.h"
#include "compiler/compiler_state.h"
#include "compiler/report_files.h"
#include "lists/ranking.h"
#include "platform/services.h"
#include "support/fixed_clock.h"

namespace zentary {
namespace {

// A table of `users` users with varied counts, in the order the tally keeps (by calls).
void FillTable(CompilerState& state, int users) {
  state.options = DefaultOptions();
  state.options.UserFileName = "NOFILE.DAT";  // the newest-users list reads no board file
  for (int k = 0; k < kCategoryCount; ++k) state.PointWeights[k] = state.options.Lists[k].Points;
  for (int k = 0; k < users; ++k) {
    UserStatRecord user;
    std::string name = "CALLER " + std::to_string(k);
    user.Name = name + std::string(20 - name.size(), ' ');
    user.Calls = static_cast<std::uint16_t>(3000 - k * 2);
    user.Messages = static_cast<std::uint16_t>(k * 7919 % 500);
    user.Uploads = static_cast<std::uint16_t>(k * 104729 % 40);
    user.Downloads = static_cast<std::uint16_t>(k * 1299709 % 300);
    user.DoorsOpened = static_cast<std::uint16_t>(k * 15485863 % 200);
    user.CarrierDrops = static_cast<std::uint16_t>(k % 17);
    user.SecurityViolations = static_cast<std::uint16_t>(k % 5 == 0 ? 1 : 0);
    user.Include = k % 50 != 7;
    state.users.Append(user);
  }
}

class NullConsole : public Console {
 public:
  void Write(std::string_view) override {}
  void ClearScreen() override {}
};

class SilentAlarm : public Alarm {
 public:
  void Tone(int, int) override {}
};

struct BenchServices {
  NullConsole console;
  FixedClock clock{DateTime{1991, 6, 5, 9, 7, 3}};
  SilentAlarm alarm;
  Services services{HostFileSystem(), console, clock, alarm};
};

// The all-users list of every user: the largest ranking a run makes.
void BM_RankAllUsers(benchmark::State& state) {
  BenchServices host;
  CompilerState compiler(host.services);
  int users = static_cast<int>(state.range(0));
  FillTable(compiler, users);
  RankTable table;
  for (auto _ : state) {
    RankUsers(RankSource{compiler.users, compiler.PointWeights}, kAllUsers, users, table);
    benchmark::DoNotOptimize(table.Entries.data());
  }
  state.SetComplexityN(users);
}
BENCHMARK(BM_RankAllUsers)->RangeMultiplier(2)->Range(64, 1500)->Complexity();

// Every list file, plain and in colour, as a compiling run writes them.
void BM_WriteReportFiles(benchmark::State& state) {
  BenchDirectory dir;
  BenchServices host;
  CompilerState compiler(host.services);
  int users = static_cast<int>(state.range(0));
  FillTable(compiler, users);
  for (auto& list : compiler.options.Lists) list.Number = static_cast<std::uint16_t>(users);
  for (auto _ : state) WriteReportFiles(compiler);
  state.SetComplexityN(users);
}
BENCHMARK(BM_WriteReportFiles)
    ->RangeMultiplier(2)
    ->Range(64, 1500)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentary
