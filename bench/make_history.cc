// Gives a generated board a long history: reads the Zentary.HIS of a first run of zentary on
// the board (whose run names every caller), and writes in its place the history of that board
// after DAYS days of RUNS runs a day of CALLS calls each, the busy callers more often than the
// others, ending yesterday, folded and trimmed as zentary's runs fold and trim it. The same
// arguments on the same day always give the same bytes.
//
//   zentary_make_history DIR [--days N] [--runs-a-day R] [--calls C] [--seed S]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "bench_random.h"
#include "shared/calendar.h"
#include "shared/history.h"

namespace {

using zentary::bench::Random;

struct Options {
  std::string directory;
  int days = 400;
  int runsADay = 3;
  std::uint32_t calls = 67;
  std::uint64_t seed = 1;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: zentary_make_history DIR [--days N] [--runs-a-day R] [--calls C] "
               "[--seed S]\n");
  std::exit(2);
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> long {
      if (i + 1 >= argc) Usage();
      char* end = nullptr;
      const long v = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || v < 1) Usage();
      return v;
    };
    if (arg == "--days") {
      options.days = static_cast<int>(value());
    } else if (arg == "--runs-a-day") {
      options.runsADay = static_cast<int>(value());
    } else if (arg == "--calls") {
      options.calls = static_cast<std::uint32_t>(value());
    } else if (arg == "--seed") {
      options.seed = static_cast<std::uint64_t>(value());
    } else if (!arg.empty() && arg[0] != '-' && options.directory.empty()) {
      options.directory = arg;
    } else {
      Usage();
    }
  }
  if (options.directory.empty() || options.runsADay > 24) Usage();
  return options;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, n);
    std::fclose(file);
  }
  return bytes;
}

int Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  zentary::DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  return zentary::DayNumber(t);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseArguments(argc, argv);
  const std::string path = options.directory + "/Zentary.HIS";
  const std::optional<zentary::History> first = zentary::DecodeHistory(ReadFile(path));
  if (!first || first->runs.empty()) {
    std::fprintf(stderr, "%s: no history of a first run\n", path.c_str());
    return 1;
  }
  // Every caller, as the first run named them; a caller's weight falls with its place.
  const std::vector<zentary::CallerAdditions>& callers = first->runs.back().callers;
  const auto count = static_cast<std::uint32_t>(callers.size());

  Random random{options.seed};
  zentary::History history;
  const int today = Today();
  for (int day = today - options.days; day < today; ++day) {
    for (int r = 0; r < options.runsADay; ++r) {
      zentary::RunTime time;
      time.local = zentary::DateOfDay(day);
      time.local.hour = 8 + r * (16 / options.runsADay);
      time.local.minute = static_cast<int>(random.Below(60));
      std::vector<std::uint32_t> callsOf(count);
      std::vector<zentary::LastCall> calls;
      for (std::uint32_t c = 0; c < options.calls; ++c) {
        // Two draws, the smaller kept: the early callers call more often.
        const std::uint32_t who = std::min(random.Below(count), random.Below(count));
        ++callsOf[who];
        zentary::LastCall call;
        call.name = callers[who].name;
        call.userNumber = callers[who].userNumber;
        call.log = "board\\ACTIVITY.LOG";
        call.compiled = time;
        call.messages = static_cast<std::uint16_t>(random.Below(3));
        call.downloads = static_cast<std::uint16_t>(random.Below(4));
        calls.push_back(std::move(call));
      }
      zentary::HistoryRun run{time, {}};
      for (std::uint32_t who = 0; who < count; ++who) {
        if (callsOf[who] == 0) continue;
        zentary::CallerAdditions caller = callers[who];
        caller.counts = {};
        caller.counts[0] = callsOf[who];
        caller.counts[1] = random.Below(2 * callsOf[who] + 1);
        caller.counts[3] = random.Below(3 * callsOf[who] + 1);
        run.callers.push_back(caller);
      }
      zentary::AddRun(history, std::move(run), calls);
    }
  }
  const std::string bytes = zentary::EncodeHistory(history);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  return 0;
}
