#include "compiler/log_reading.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace zentary {

namespace {

constexpr unsigned kMaxReaders = 6;
// Parts a reading thread may have read before the calling thread takes them.
constexpr std::uint32_t kPartsAhead = 2;

inline void PauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// A count that one thread raises and others wait for: a short spin first, since the threads
// mostly keep pace and a thread that went to sleep is slow to wake, then asleep.
class Progress {
 public:
  std::uint32_t Get() const { return value_.load(std::memory_order_acquire); }

  void Set(std::uint32_t value) {
    value_.store(value, std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) != 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      changed_.notify_all();
    }
  }

  template <typename Ready>
  void WaitFor(Ready ready) {
    constexpr std::chrono::microseconds kSpin{20};
    if (ready(Get())) return;
    const auto spinEnd = std::chrono::steady_clock::now() + kSpin;
    for (unsigned round = 1; !ready(Get()); ++round) {
      PauseBriefly();
      if (round % 32 == 0 && std::chrono::steady_clock::now() > spinEnd) break;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    sleepers_.fetch_add(1, std::memory_order_seq_cst);
    while (!ready(value_.load(std::memory_order_seq_cst))) changed_.wait(lock);
    sleepers_.fetch_sub(1, std::memory_order_relaxed);
  }

 private:
  std::atomic<std::uint32_t> value_{0};
  std::atomic<std::uint32_t> sleepers_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
};

// Part j of the new text is read by reading thread j % readers, or, without reading threads,
// by the calling thread when it comes to it; the calling thread takes the parts in order.
class PartReading {
 public:
  PartReading(InputFile& log, std::uint64_t offset, PartHandler& handler,
              const LogReadingOptions& options)
      : log_(log),
        offset_(offset),
        partSize_(options.partSize),
        stretchSize_(std::min(options.stretchSize, options.partSize)),
        handler_(handler) {}
  ~PartReading() { Stop(); }
  PartReading(const PartReading&) = delete;
  PartReading& operator=(const PartReading&) = delete;

  // Starts `count` reading threads; false when they could not be started (none run then).
  bool StartReaders(Threads& threads, unsigned count);
  LogTextEnd Run();

 private:
  struct Reader {
    std::unique_ptr<WorkerThread> thread;
    PartText text;
    std::array<LogPart, kPartsAhead> parts;
    Progress read;  // parts of this reader, in its order
  };

  // Reads and prepares one part; a failure to read is kept in it.
  void ReadPart(PartText& text, LogPart& part) const;
  void ReadParts(Reader& reader, unsigned index);
  void Stop();

  InputFile& log_;
  const std::uint64_t offset_;
  const std::size_t partSize_;
  const std::size_t stretchSize_;
  PartHandler& handler_;
  std::vector<std::unique_ptr<Reader>> readers_;
  Progress taken_;  // parts taken by the calling thread
  std::atomic<bool> abandoned_{false};
};

void PartReading::ReadPart(PartText& text, LogPart& part) const {
  try {
    ReadLogPart(log_, offset_, partSize_, stretchSize_, text, part);
    handler_.Prepare(part);
  } catch (...) {
    part.failure = std::current_exception();
  }
}

bool PartReading::StartReaders(Threads& threads, unsigned count) {
  for (unsigned r = 0; r < count; ++r) readers_.push_back(std::make_unique<Reader>());
  for (unsigned r = 0; r < count; ++r) {
    Reader& reader = *readers_[r];
    reader.thread = threads.Start([this, &reader, r] { ReadParts(reader, r); });
    if (!reader.thread) {
      Stop();
      readers_.clear();
      return false;
    }
  }
  return true;
}

void PartReading::ReadParts(Reader& reader, unsigned index) {
  const auto count = static_cast<std::uint32_t>(readers_.size());
  for (std::uint32_t i = 0;; ++i) {
    const std::uint64_t number = index + std::uint64_t{i} * count;
    // A part's room is free once the part it held was taken.
    if (i >= kPartsAhead) {
      const std::uint64_t needed = number - std::uint64_t{kPartsAhead} * count + 1;
      taken_.WaitFor([&](std::uint32_t taken) {
        return taken >= needed || abandoned_.load(std::memory_order_relaxed);
      });
    }
    if (abandoned_.load(std::memory_order_relaxed)) return;
    LogPart& part = reader.parts[i % kPartsAhead];
    part.number = number;
    ReadPart(reader.text, part);
    reader.read.Set(i + 1);
    if (part.textEnds || part.fileEnds || part.failure) return;
  }
}

void PartReading::Stop() {
  abandoned_.store(true, std::memory_order_relaxed);
  taken_.Set(UINT32_MAX);  // wakes the readers that wait
  for (auto& reader : readers_) {
    if (reader->thread) reader->thread->Join();
    reader->thread.reset();
  }
}

LogTextEnd PartReading::Run() {
  PartText here;  // without reading threads
  LogPart herePart;
  const auto count = static_cast<std::uint32_t>(readers_.size());
  for (std::uint32_t number = 0;; ++number) {
    LogPart* part = &herePart;
    if (count == 0) {
      herePart.number = number;
      ReadPart(here, herePart);
    } else {
      Reader& reader = *readers_[number % count];
      const std::uint32_t i = number / count;
      reader.read.WaitFor([&](std::uint32_t read) { return read > i; });
      part = &reader.parts[i % kPartsAhead];
    }
    if (part->failure) std::rethrow_exception(part->failure);
    handler_.Take(*part);
    // The part where the text ends holds the record open at its end; a part where the file
    // ends and no record begins can come only after it, and is there for safety.
    if (part->textEnds || part->fileEnds) return {part->open, part->ctrlZ};
    taken_.Set(number + 1);
  }
}

}  // namespace

LogTextEnd ReadActivityLog(InputFile& log, std::uint64_t offset, PartHandler& handler,
                           const LogReadingOptions& options) {
  PartReading reading(log, offset, handler, options);
  if (options.threads != nullptr && log.ReadsConcurrently()) {
    unsigned readers = options.readers;
    if (readers == 0) {
      const unsigned processors = options.threads->ProcessorCount();
      readers = std::min(processors > 1 ? processors - 1 : 0u, kMaxReaders);
    }
    if (readers > 0) reading.StartReaders(*options.threads, readers);
  }
  return reading.Run();
}

}  // namespace zentary
