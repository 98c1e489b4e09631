#include "shared/history.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/input_file.h"
#include "shared/calendar.h"
#include "shared/error_log.h"

namespace zentary {

namespace {

// The file: the signature, the format number, the runs, the last calls, and a CRC-32 of
// everything before it. Numbers are little-endian.
constexpr std::string_view kSignature = "ZENTHIS\x1A";
constexpr std::uint16_t kFormat = 1;
constexpr std::size_t kNameLength = HistoryName::kLength;
// A log's name is kept up to this many bytes.
constexpr std::size_t kMaxLogName = 255;

// The CRC-32 of `bytes` following the CRC-32 `crc` of what came before them (0 for none),
// eight bytes a step: table k gives what a byte does to the CRC k bytes before the end.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
  using Table = std::array<std::uint32_t, 256>;
  static const auto tables = [] {
    std::array<Table, 8> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][n] = c;
    }
    for (std::size_t k = 1; k < 8; ++k) {
      for (std::uint32_t n = 0; n < 256; ++n)
        t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    }
    return t;
  }();
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  crc ^= 0xFFFFFFFFu;
  for (; left >= 8; at += 8, left -= 8) {
    const std::uint32_t low = crc ^ (std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                     std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24);
    crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
          tables[4][low >> 24] ^ tables[3][at[4]] ^ tables[2][at[5]] ^ tables[1][at[6]] ^
          tables[0][at[7]];
  }
  for (; left > 0; ++at, --left) crc = tables[0][(crc ^ *at) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

class Encoder {
 public:
  // Into memory, or, with a `sink`, handed to it a block at a time.
  explicit Encoder(std::uint64_t size, const HistorySink* sink = nullptr) : sink_(sink) {
    out_.reserve(sink ? kBlock + 512 : static_cast<std::size_t>(size));
  }
  void Number(std::uint64_t value, int bytes) {
    char little[8];
    for (int i = 0; i < bytes; ++i) little[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    out_.append(little, static_cast<std::size_t>(bytes));
  }
  void Bytes(std::string_view bytes) { out_.append(bytes); }
  void Name(std::string_view name) {
    const std::string_view kept = name.substr(0, kNameLength);
    out_.append(kept);
    out_.append(kNameLength - kept.size(), ' ');
  }
  void Time(const RunTime& time) {
    Number(static_cast<std::uint64_t>(time.local.year), 2);
    Number(static_cast<std::uint64_t>(time.local.month), 1);
    Number(static_cast<std::uint64_t>(time.local.day), 1);
    Number(static_cast<std::uint64_t>(time.local.hour), 1);
    Number(static_cast<std::uint64_t>(time.local.minute), 1);
    Number(static_cast<std::uint64_t>(time.local.second), 1);
    Number(static_cast<std::uint16_t>(static_cast<std::int16_t>(time.utcOffsetMinutes)), 2);
  }
  // Ends an item: a full block goes to the sink.
  void Item() {
    if (sink_ && out_.size() >= kBlock) Flush();
  }
  // Adds the checksum of everything before it; the bytes, unless the sink has them.
  std::string Finish() {
    Number(crc_ = Crc32(out_, crc_), 4);
    crc_ = 0;
    if (sink_) {
      (*sink_)(out_);
      out_.clear();
    }
    return std::move(out_);
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;

  void Flush() {
    crc_ = Crc32(out_, crc_);
    (*sink_)(out_);
    out_.clear();
  }

  const HistorySink* sink_;
  std::string out_;
  std::uint32_t crc_ = 0;  // of the bytes handed to the sink
};

// Reads the fields back, from bytes in memory or from `left` bytes of a file a block at a time;
// any read past the end, or a value out of its range, makes it fail.
class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : in_(bytes) {}
  Decoder(InputFile& file, std::uint64_t left) : file_(&file), left_(left) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return at_ == in_.size() && left_ == 0; }
  std::uint64_t Number(int bytes) {
    if (!Have(static_cast<std::size_t>(bytes))) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      value |= std::uint64_t{static_cast<unsigned char>(in_[at_ + static_cast<std::size_t>(i)])}
               << (8 * i);
    }
    at_ += static_cast<std::size_t>(bytes);
    return value;
  }
  // A name, read in place.
  HistoryName Name() {
    if (!Have(kNameLength)) return {};
    HistoryName name(in_.substr(at_, kNameLength));
    at_ += kNameLength;
    return name;
  }
  std::string Bytes(std::size_t n) {
    if (!Have(n)) return {};
    std::string bytes(in_.substr(at_, n));
    at_ += n;
    return bytes;
  }
  RunTime Time() {
    RunTime time;
    time.local.year = static_cast<int>(Number(2));
    time.local.month = static_cast<int>(Number(1));
    time.local.day = static_cast<int>(Number(1));
    time.local.hour = static_cast<int>(Number(1));
    time.local.minute = static_cast<int>(Number(1));
    time.local.second = static_cast<int>(Number(1));
    time.utcOffsetMinutes = static_cast<std::int16_t>(static_cast<std::uint16_t>(Number(2)));
    const DateTime& t = time.local;
    const DateTime date = DateOfDay(DayNumber(t));
    const bool valid = t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 &&
                       date.month == t.month && date.day == t.day && t.hour < 24 && t.minute < 60 &&
                       t.second < 61 && time.utcOffsetMinutes > -24 * 60 &&
                       time.utcOffsetMinutes < 24 * 60;
    if (!valid) ok_ = false;
    return time;
  }
  // A count of items of at least `itemSize` bytes each, which the rest of the file must hold.
  std::size_t Count(int bytes, std::size_t itemSize) {
    const std::uint64_t n = Number(bytes);
    if (n > (in_.size() - at_ + left_) / itemSize) ok_ = false;
    return ok_ ? static_cast<std::size_t>(n) : 0;
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;  // more than any one field

  bool Have(std::size_t n) {
    if (ok_ && in_.size() - at_ < n && left_ > 0) Refill();
    if (!ok_ || in_.size() - at_ < n) ok_ = false;
    return ok_;
  }
  // Keeps the bytes not yet read and adds the file's next block after them.
  void Refill() {
    const std::size_t kept = in_.size() - at_;
    const auto more = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, left_));
    std::string block(kept + more, '\0');
    block.replace(0, kept, in_.substr(at_));
    file_->ReadExact(block.data() + kept, more);
    left_ -= more;
    block_ = std::move(block);
    in_ = block_;
    at_ = 0;
  }

  std::string_view in_;
  std::size_t at_ = 0;
  bool ok_ = true;
  InputFile* file_ = nullptr;
  std::uint64_t left_ = 0;  // of the file, not yet in block_
  std::string block_;
};

constexpr std::size_t kTimeSize = 9;
constexpr std::size_t kCallerSize = kNameLength + 2 + 4 * kCategoryCount;
constexpr std::size_t kLastCallSize = kNameLength + 2 + kTimeSize + 1 + 5 * 2 + 1;
constexpr std::size_t kCountSize = 4;
constexpr std::size_t kCrcSize = 4;

// The bytes of a run in the file, and of everything else (the signature, the format, the
// counts, the last calls and the checksum).
std::uint64_t EncodedSize(const HistoryRun& run) {
  return kTimeSize + kCountSize + run.callers.size() * std::uint64_t{kCallerSize};
}
std::uint64_t EncodedSizeBesideRuns(const History& history) {
  std::uint64_t size = kSignature.size() + 2 + 2 * kCountSize + kCrcSize;
  for (const LastCall& call : history.lastCalls) {
    size += kLastCallSize + std::min(call.log.size(), kMaxLogName);
  }
  return size;
}

// Whether a file of `size` bytes holds the signature and the checksum of what stands before
// the checksum, read a block at a time.
bool ChecksumHolds(InputFile& file, std::uint64_t size) {
  if (size < kSignature.size() + 2 + 2 * kCountSize + kCrcSize) return false;
  std::string block(64 * 1024, '\0');
  std::uint32_t crc = 0;
  const std::uint64_t body = size - kCrcSize;
  for (std::uint64_t at = 0; at < body;) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), body - at));
    file.ReadExact(block.data(), n);
    if (at == 0 && !std::string_view(block.data(), n).starts_with(kSignature)) return false;
    crc = Crc32(std::string_view(block.data(), n), crc);
    at += n;
  }
  char stored[kCrcSize];
  file.ReadExact(stored, kCrcSize);
  return Decoder(std::string_view(stored, kCrcSize)).Number(kCrcSize) == crc;
}

bool SameHour(const RunTime& a, const RunTime& b) {
  return DayNumber(a.local) == DayNumber(b.local) && a.local.hour == b.local.hour;
}

void AddInto(std::vector<CallerAdditions>& into, const std::vector<CallerAdditions>& from) {
  for (const CallerAdditions& caller : from) {
    auto same = std::find_if(into.begin(), into.end(), [&](const CallerAdditions& c) {
      return c.name == caller.name && c.userNumber == caller.userNumber;
    });
    if (same == into.end()) {
      into.push_back(caller);
      continue;
    }
    for (int k = 0; k < kCategoryCount; ++k) {
      const std::uint64_t sum = std::uint64_t{same->counts[k]} + caller.counts[k];
      same->counts[k] = static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, UINT32_MAX));
    }
  }
}

}  // namespace

namespace {

std::string Encode(const History& history, const HistorySink* sink) {
  std::uint64_t size = EncodedSizeBesideRuns(history);
  for (const HistoryRun& run : history.runs) size += EncodedSize(run);
  Encoder e(size, sink);
  e.Bytes(kSignature);
  e.Number(kFormat, 2);
  e.Number(history.runs.size(), 4);
  for (const HistoryRun& run : history.runs) {
    e.Time(run.time);
    e.Number(run.callers.size(), 4);
    for (const CallerAdditions& caller : run.callers) {
      e.Name(caller.name);
      e.Number(caller.userNumber, 2);
      for (std::uint32_t count : caller.counts) e.Number(count, 4);
      e.Item();
    }
  }
  e.Number(history.lastCalls.size(), 4);
  for (const LastCall& call : history.lastCalls) {
    e.Name(call.name);
    e.Number(call.userNumber, 2);
    e.Time(call.compiled);
    const std::string_view log = std::string_view(call.log).substr(0, kMaxLogName);
    e.Number(log.size(), 1);
    e.Bytes(log);
    for (std::uint16_t n :
         {call.messages, call.uploads, call.downloads, call.doorsOpened, call.securityViolations}) {
      e.Number(n, 2);
    }
    e.Number(call.endedNormally ? 1 : 0, 1);
    e.Item();
  }
  return e.Finish();
}

}  // namespace

std::string EncodeHistory(const History& history) { return Encode(history, nullptr); }

void EncodeHistory(const History& history, const HistorySink& sink) { Encode(history, &sink); }

namespace {

// The history of the bytes after the signature and before the checksum, which is known to
// hold.
std::optional<History> DecodeCheckedBody(Decoder& d) {
  if (d.Number(2) != kFormat) return std::nullopt;
  History history;
  history.runs.resize(d.Count(4, kTimeSize + 4));
  for (HistoryRun& run : history.runs) {
    run.time = d.Time();
    run.callers.resize(d.Count(4, kCallerSize));
    for (CallerAdditions& caller : run.callers) {
      caller.name = d.Name();
      caller.userNumber = static_cast<std::uint16_t>(d.Number(2));
      for (std::uint32_t& count : caller.counts) count = static_cast<std::uint32_t>(d.Number(4));
    }
  }
  history.lastCalls.resize(d.Count(4, kLastCallSize));
  for (LastCall& call : history.lastCalls) {
    call.name = d.Bytes(kNameLength);
    call.userNumber = static_cast<std::uint16_t>(d.Number(2));
    call.compiled = d.Time();
    call.log = d.Bytes(static_cast<std::size_t>(d.Number(1)));
    for (std::uint16_t* n : {&call.messages, &call.uploads, &call.downloads, &call.doorsOpened,
                             &call.securityViolations}) {
      *n = static_cast<std::uint16_t>(d.Number(2));
    }
    const std::uint64_t flags = d.Number(1);
    if (flags > 1) return std::nullopt;
    call.endedNormally = flags == 1;
  }
  if (!d.ok() || !d.AtEnd() || history.lastCalls.size() > kLastCallsKept) return std::nullopt;
  return history;
}

}  // namespace

std::optional<History> DecodeHistory(std::string_view bytes) {
  if (bytes.size() < kSignature.size() + 2 + 4 + 4 + 4 || !bytes.starts_with(kSignature)) {
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - kCrcSize);
  Decoder check(bytes.substr(body.size()));
  if (check.Number(kCrcSize) != Crc32(body)) return std::nullopt;
  Decoder d(body.substr(kSignature.size()));
  return DecodeCheckedBody(d);
}

HistoryFile ReadHistoryFile(FileSystem& files, const std::string& name) {
  HistoryFile read;
  std::unique_ptr<InputFile> file = OpenOrdinaryFile(files, name);
  if (!file) return read;
  const std::uint64_t size = file->Size();
  if (size == 0) return read;
  read.state = HistoryFile::State::kDamaged;
  if (size > kLargestHistoryBytes || !ChecksumHolds(*file, size)) return read;
  file->Seek(kSignature.size());
  Decoder d(*file, size - kSignature.size() - kCrcSize);
  std::optional<History> history = DecodeCheckedBody(d);
  file->Close();
  if (!history) return read;
  read.state = HistoryFile::State::kWhole;
  read.history = std::move(*history);
  return read;
}

History ReadHistory(Services& services) {
  HistoryFile read = ReadHistoryFile(services.files, kHistoryFileName);
  if (read.state == HistoryFile::State::kDamaged) {
    ReportError(services, std::string(kHistoryFileName) +
                              " is damaged or no history file; history starts afresh.");
  }
  return std::move(read.history);
}

void AddRun(History& history, HistoryRun run, const std::vector<LastCall>& calls,
            std::uint64_t largest) {
  const int today = DayNumber(run.time.local);
  history.runs.push_back(std::move(run));
  std::vector<HistoryRun> kept;
  kept.reserve(history.runs.size());
  for (HistoryRun& older : history.runs) {
    const int age = today - DayNumber(older.time.local);
    if (age > kHistoryRetentionDays) continue;
    if (age > kUnfoldedDays && !kept.empty() && SameHour(kept.back().time, older.time)) {
      AddInto(kept.back().callers, older.callers);
      continue;
    }
    kept.push_back(std::move(older));
  }
  history.runs = std::move(kept);

  history.lastCalls.insert(history.lastCalls.end(), calls.begin(), calls.end());
  if (history.lastCalls.size() > kLastCallsKept) {
    history.lastCalls.erase(history.lastCalls.begin(),
                            history.lastCalls.end() - static_cast<std::ptrdiff_t>(kLastCallsKept));
  }

  // The oldest go first while the file would be too large.
  std::uint64_t size = EncodedSizeBesideRuns(history);
  for (const HistoryRun& each : history.runs) size += EncodedSize(each);
  std::size_t dropped = 0;
  while (dropped < history.runs.size() && size > largest) {
    size -= EncodedSize(history.runs[dropped++]);
  }
  history.runs.erase(history.runs.begin(),
                     history.runs.begin() + static_cast<std::ptrdiff_t>(dropped));
}

}  // namespace zentary
