// What taking the board lock costs a run that finds it free: the lock file opened (created the
// first time) and locked, then released.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "board/board_lock.h"
#include "platform/services.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"

namespace zentary {
namespace {

void BM_TakeFreeBoardLock(benchmark::State& state) {
  char directory[] = "/tmp/zentary-lock-bench-XXXXXX";
  if (::mkdtemp(directory) == nullptr || ::chdir(directory) != 0) {
    state.SkipWithError("no scratch directory");
    return;
  }
  MemoryConsole console;
  FixedClock clock{DateTime{}};
  Services services{HostFileSystem(), console, clock, TerminalBell()};
  for (auto _ : state) {
    BoardLock lock = LockBoardWaitingOnConsole(services);
    benchmark::DoNotOptimize(lock.held());
  }
  ::unlink(kBoardLockFileName);
  if (::chdir("/") == 0) ::rmdir(directory);
}
BENCHMARK(BM_TakeFreeBoardLock);

}  // namespace
}  // namespace zentary
