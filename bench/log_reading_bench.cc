// Reading the activity log: lines through the text reader, the marks of a part, their
// national upper-casing, and the whole reading of a log on one thread and on several.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/sample_lines.h"
#include "compiler/log_marks.h"
#include "compiler/log_reading.h"
#include "platform/input_file.h"
#include "shared/text_reader.h"
#include "text/line_ends.h"
#include "text/national_upper.h"

namespace zentary {
namespace {

void BM_ReadLines(benchmark::State& state) {
  BenchDirectory dir;
  std::string text = SampleLogText(4 << 20);
  WriteBenchFile("ACTIVITY.LOG", text);
  std::string line;
  for (auto _ : state) {
    InputFile file(HostFileSystem(), "ACTIVITY.LOG");
    TextReader reader(file, static_cast<std::size_t>(state.range(0)));
    while (reader.ReadLine(line, 80)) benchmark::DoNotOptimize(line.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLines)->Arg(4096)->Arg(64 << 10)->Arg(256 << 10);

// What the compile does with every line: its line ends and keyword places marked in one pass
// over a part, and the keywords of each line found from the marks.
void BM_MarksAndKeywords(benchmark::State& state) {
  std::string text = SampleLogText(static_cast<std::size_t>(state.range(0)));
  text.append(kLogTextPadding, ' ');
  const std::size_t size = text.size() - kLogTextPadding;
  LogMarks marks;
  for (auto _ : state) {
    const char* data = text.data();
    MarkLogText(data, size, marks);
    unsigned kinds = 0;
    std::size_t begin = 0;
    for (std::size_t word = 0; word <= marks.textEnd / 64; ++word) {
      for (std::uint64_t ends = marks.ends[word]; ends != 0; ends &= ends - 1) {
        std::size_t end = word * 64 + static_cast<std::size_t>(__builtin_ctzll(ends));
        kinds += LineKeywords(data, marks.keywords, begin, std::min<std::size_t>(end - begin, 80));
        begin = AfterLineEnd(data, end);
      }
    }
    benchmark::DoNotOptimize(kinds);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_MarksAndKeywords)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20);

void BM_UpperCaseNational(benchmark::State& state) {
  std::vector<std::string> lines = SampleLines();
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size();
  std::string work;
  work.reserve(128);
  for (auto _ : state) {
    for (const std::string& line : lines) {
      work.assign(line);
      UpperCaseNational(work);
      benchmark::DoNotOptimize(work.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_UpperCaseNational);

// Counts the records of the parts.
class CountingCalls : public PartHandler {
 public:
  void Prepare(LogPart&) const override {}
  void Take(const LogPart& part) override { calls += part.calls.size(); }
  std::size_t calls = 0;
};

// The whole reading of a log up to the records for the tally, on the calling thread alone
// (argument 0) and shared out among 1 to 6 reading threads.
void BM_ReadActivityLog(benchmark::State& state) {
  BenchDirectory dir;
  std::string text = SampleLogText(64 << 20);
  WriteBenchFile("ACTIVITY.LOG", text);
  LogReadingOptions options;
  options.threads = state.range(0) > 0 ? &HostThreads() : nullptr;
  options.readers = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    InputFile file(HostFileSystem(), "ACTIVITY.LOG");
    CountingCalls counting;
    ReadActivityLog(file, 0, counting, options);
    benchmark::DoNotOptimize(counting.calls);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadActivityLog)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(6)->UseRealTime();

}  // namespace
}  // namespace zentary
