#include "compiler/log_pipeline.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <vector>

#include "compiler/log_region.h"
#include "platform/text_reader.h"
#include "platform/threads.h"

namespace zentary {

namespace {

constexpr unsigned kMaxReaders = 6;
// Parts a reader may have scanned before the merge takes them.
constexpr std::uint32_t kPartsAhead = 2;

inline void PauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Waits until `ready(value)`. The threads keep pace with each other, and waking one that went
// to sleep costs more (far more on a virtual machine) than a part takes: a short spin first.
template <typename Ready>
std::uint32_t WaitFor(const std::atomic<std::uint32_t>& value, Ready ready) {
  constexpr std::chrono::microseconds kSpin{500};
  std::uint32_t seen = value.load(std::memory_order_acquire);
  const auto spinEnd = std::chrono::steady_clock::now() + kSpin;
  for (unsigned round = 1; !ready(seen); ++round) {
    PauseBriefly();
    seen = value.load(std::memory_order_acquire);
    if (round % 64 == 0 && std::chrono::steady_clock::now() > spinEnd) break;
  }
  while (!ready(seen)) {
    value.wait(seen, std::memory_order_acquire);
    seen = value.load(std::memory_order_acquire);
  }
  return seen;
}

// Every step on the calling thread, one stretch after the other, nothing read ahead.
CallSummary ScanHere(InputFile& log, std::uint64_t offset, const TakeCalls& take,
                     const LogScanOptions& options) {
  log.Seek(offset);
  TextReader text(log, options.partSize);
  TextReader::Stretch stretch;
  LogMarks marks;
  LogScanner scanner;
  std::vector<CallSummary> calls;
  while (text.ReadStretch(stretch)) {
    MarkLogText(stretch.text, stretch.size, marks);
    calls.clear();
    scanner.ScanStretch(stretch.text, marks, calls);
    take(calls);
    if (marks.textEnd < stretch.size) break;  // a Ctrl-Z ends the text
  }
  return scanner.OpenRecord();
}

// Part j of the new text is read and scanned by reader j % readers, while this thread joins
// the parts in order and takes their records.
class SharedScan {
 public:
  SharedScan(InputFile& log, std::uint64_t offset, const LogScanOptions& options, unsigned readers)
      : log_(log), threads_(*options.threads), offset_(offset), partSize_(options.partSize) {
    for (unsigned r = 0; r < readers; ++r) readers_.push_back(std::make_unique<Reader>());
  }
  ~SharedScan() { Stop(); }
  SharedScan(const SharedScan&) = delete;
  SharedScan& operator=(const SharedScan&) = delete;

  // False when the threads could not be started (nothing was taken then).
  bool Start();
  CallSummary Run(const TakeCalls& take);

 private:
  struct Reader {
    std::unique_ptr<WorkerThread> thread;
    RegionText room;
    std::array<RegionScan, kPartsAhead> scans;
    std::atomic<std::uint32_t> scanned{0};  // parts of this reader, in its order
  };

  void Read(unsigned index);
  void Stop();

  InputFile& log_;
  Threads& threads_;
  const std::uint64_t offset_;
  const std::size_t partSize_;
  std::vector<std::unique_ptr<Reader>> readers_;
  std::atomic<std::uint32_t> taken_{0};  // parts whose records were taken
  std::atomic<bool> abandoned_{false};
};

bool SharedScan::Start() {
  for (unsigned r = 0; r < readers_.size(); ++r) {
    readers_[r]->thread = threads_.Start([this, r] { Read(r); });
    if (!readers_[r]->thread) {
      Stop();
      return false;
    }
  }
  return true;
}

void SharedScan::Read(unsigned index) {
  Reader& reader = *readers_[index];
  const auto count = static_cast<std::uint32_t>(readers_.size());
  for (std::uint32_t i = 0;; ++i) {
    const std::uint64_t part = index + std::uint64_t{i} * count;
    // The scan's room is free once the part it held was taken.
    if (i >= kPartsAhead) {
      const std::uint64_t needed = part - std::uint64_t{kPartsAhead} * count + 1;
      WaitFor(taken_, [&](std::uint32_t taken) {
        return taken >= needed || abandoned_.load(std::memory_order_relaxed);
      });
    }
    if (abandoned_.load(std::memory_order_relaxed)) return;
    RegionScan& scan = reader.scans[i % kPartsAhead];
    try {
      ScanRegion(log_, offset_ + part * partSize_, partSize_, part == 0, reader.room, scan);
    } catch (...) {
      scan.failure = std::current_exception();
    }
    reader.scanned.store(i + 1, std::memory_order_release);
    reader.scanned.notify_one();
    if (scan.last || scan.ended || scan.failure) return;
  }
}

void SharedScan::Stop() {
  abandoned_.store(true, std::memory_order_relaxed);
  taken_.store(UINT32_MAX, std::memory_order_release);  // wakes the readers that wait
  taken_.notify_all();
  for (auto& reader : readers_) {
    if (reader->thread) reader->thread->Join();
  }
}

CallSummary SharedScan::Run(const TakeCalls& take) {
  const auto count = static_cast<std::uint32_t>(readers_.size());
  LogScanner open;  // the record open between the parts taken so far
  for (std::uint32_t part = 0;; ++part) {
    Reader& reader = *readers_[part % count];
    const std::uint32_t i = part / count;
    WaitFor(reader.scanned, [&](std::uint32_t scanned) { return scanned > i; });
    const RegionScan& scan = reader.scans[i % kPartsAhead];
    if (scan.failure) std::rethrow_exception(scan.failure);
    const RecordHead& head = scan.scanner.Head();
    open.Continue(head);
    if (head.closed) {
      CallSummary closed = open.OpenRecord();
      if (closed.lines != 0) take(std::span<const CallSummary>(&closed, 1));
      take(scan.calls);
      open.TakeOpenRecord(scan.scanner);
    }
    const bool done = scan.ended || scan.last;
    taken_.store(part + 1, std::memory_order_release);
    taken_.notify_all();
    if (done) break;
  }
  return open.OpenRecord();
}

}  // namespace

CallSummary ScanActivityLog(InputFile& log, std::uint64_t offset, const TakeCalls& take,
                            const LogScanOptions& options) {
  unsigned readers = options.readers;
  if (options.threads == nullptr) return ScanHere(log, offset, take, options);
  if (readers == 0) {
    const unsigned processors = options.threads->ProcessorCount();
    readers = std::clamp(processors > 1 ? processors - 1 : 0u, 0u, kMaxReaders);
  }
  if (readers > 0 && log.ReadsConcurrently()) {
    SharedScan shared(log, offset, options, readers);
    if (shared.Start()) return shared.Run(take);
  }
  return ScanHere(log, offset, take, options);
}

}  // namespace zentary
