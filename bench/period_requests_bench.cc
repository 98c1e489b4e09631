// A run of zentary whose Zentary.PER asks for many period bulletins, by the number asked for
// up to the limit: each run holds the board lock while it writes two files per bulletin, none
// of which exists yet (the first run after the file grew, the costliest). The time should grow
// linearly with the number.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/sample_lines.h"
#include "compiler/compiler_run.h"
#include "lists/period_requests.h"
#include "platform/services.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"

namespace zentary {
namespace {

class QuietAlarm : public Alarm {
 public:
  void Tone(int, int) override {}
};

// Zentary.PER asking for `count` bulletins: week lists and last callers in turn.
std::string PeriodRequests(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    const std::string name = "P" + std::to_string(1000000 + k).substr(1);
    text += name + (k % 2 == 0 ? " week callers 10\r\n" : " last 20\r\n");
  }
  return text;
}

void RemoveBulletins() {
  std::vector<std::string> names;
  if (HostFileSystem().ListDirectory(".", &names) != 0) return;
  for (const std::string& name : names) {
    if (name.size() == 11 && name[0] == 'P') HostFileSystem().Remove(name);
  }
}

void BM_PeriodRequestsRun(benchmark::State& state) {
  BenchDirectory dir;
  const int count = static_cast<int>(state.range(0));
  WriteBenchFile("ACTIVITY.LOG", SampleLogText(64 * 1024));
  WriteBenchFile(kPeriodRequestsFileName, PeriodRequests(count));
  MemoryConsole console;
  FixedClock clock{DateTime{2026, 12, 23, 9, 7, 3}};
  QuietAlarm alarm;
  Services services{HostFileSystem(), console, clock, alarm};
  const ZentaryFlags flags{.Quiet = true, .Lists = true};
  for (auto _ : state) {
    state.PauseTiming();
    RemoveBulletins();
    console.Reset();
    state.ResumeTiming();
    RunCompiler(services, flags);
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_PeriodRequestsRun)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(static_cast<int>(kPeriodRequestsLimit))
    ->Iterations(1)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentary
