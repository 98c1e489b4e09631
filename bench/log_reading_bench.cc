// Reading the activity log: lines through the text reader, and their national upper-casing.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/sample_lines.h"
#include "compiler/activity_keywords.h"
#include "platform/input_file.h"
#include "platform/text_reader.h"
#include "shared/national_upper.h"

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

// What the compile does with every line: the lines as spans of the buffer, the keyword
// places marked a buffer at a time, and the keywords of each line.
void BM_ReadLinesAndKeywords(benchmark::State& state) {
  BenchDirectory dir;
  std::string text = SampleLogText(4 << 20);
  WriteBenchFile("ACTIVITY.LOG", text);
  TextReader::LineBatch batch;
  KeywordMarks marks;
  for (auto _ : state) {
    InputFile file(HostFileSystem(), "ACTIVITY.LOG");
    TextReader reader(file, static_cast<std::size_t>(state.range(0)));
    unsigned kinds = 0;
    while (reader.ReadLines(batch, 80)) {
      std::size_t first = batch.lines.front().begin;
      const char* stretch = batch.text + first;
      MarkKeywordStarts(stretch, batch.lines.back().begin + batch.lines.back().length - first, marks);
      for (const TextReader::LineSpan& span : batch.lines) {
        kinds += LineKeywords(stretch, marks, span.begin - first, span.length);
      }
    }
    benchmark::DoNotOptimize(kinds);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLinesAndKeywords)->Arg(64 << 10)->Arg(256 << 10);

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

}  // namespace
}  // namespace zentary
