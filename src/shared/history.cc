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
constexpr std::size_t kNameLength = 20;
// A log's name is kept up to this many bytes.
constexpr std::size_t kMaxLogName = 255;

// The CRC-32 of `bytes` following the CRC-32 `crc` of what came before them (0 for none).
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc ^= 0xFFFFFFFFu;
  for (char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

class Encoder {
 public:
  void Number(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  void Bytes(std::string_view bytes) { out_.append(bytes); }
  void Name(std::string_view name) {
    std::string fixed(name.substr(0, kNameLength));
    fixed.resize(kNameLength, ' ');
    out_ += fixed;
  }
  void Time(const RunTime& time) {
    Number(static_cast<std::uint64_t>(time.local.year), 2);
    Number(static_cast<std::uint64_t>(time.local.month), 1);
    Number(static_cast<std::uint64_t>(time.local.day), 1);
    Number(static_cast<std::uint64_t>(time.local.hour), 1);
    Number(static_cast<std::uint64_t>(time.local.minute), 1);
    Number(static_cast<std::uint64_t>(time.local.second), 1);
    // The offset may be negative, so it is stored as 16-bit two's complement: -60 becomes 0xFFC4,
    // written as C4 FF, and Decoder::Time casts it back through int16_t.
    Number(static_cast<std::uint16_t>(static_cast<std::int16_t>(time.utcOffsetMinutes)), 2);
  }
  std::string& out() { return out_; }

 private:
  std::string out_;
};

// Reads the fields back; any read past the end, or a value out of its range, makes it fail.
class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : in_(bytes) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return at_ == in_.size(); }
  // A failed read returns 0 and leaves the position alone. Since ok_ never becomes true again,
  // callers can read on and ask ok() once at the end.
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
    // A date that does not exist comes back changed from this round trip: 31 April returns as 1
    // May, so the month no longer matches.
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
    // Dividing the bytes left avoids an overflowing product and keeps a false count from causing a
    // huge resize: with 130 bytes left and 13 bytes an item, at most 10 items pass.
    if (n > (in_.size() - at_) / itemSize) ok_ = false;
    return ok_ ? static_cast<std::size_t>(n) : 0;
  }

 private:
  bool Have(std::size_t n) {
    if (!ok_ || in_.size() - at_ < n) ok_ = false;
    return ok_;
  }

  std::string_view in_;
  std::size_t at_ = 0;
  bool ok_ = true;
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

// The UTC offset plays no part, so an hour repeated when the clocks go back counts as one hour.
bool SameHour(const RunTime& a, const RunTime& b) {
  return DayNumber(a.local) == DayNumber(b.local) && a.local.hour == b.local.hour;
}

// A caller matches only when both name and user number agree. Sums are formed in 64 bits and held
// at the 32-bit maximum, so a full counter stays full instead of wrapping to a small number.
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

std::string EncodeHistory(const History& history) {
  Encoder e;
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
    }
  }
  e.Number(history.lastCalls.size(), 4);
  for (const LastCall& call : history.lastCalls) {
    e.Name(call.name);
    e.Number(call.userNumber, 2);
    e.Time(call.compiled);
    // The length goes into a single byte, so the cut to 255 keeps the length and the bytes that
    // follow in step.
    const std::string_view log = std::string_view(call.log).substr(0, kMaxLogName);
    e.Number(log.size(), 1);
    e.Bytes(log);
    for (std::uint16_t n :
         {call.messages, call.uploads, call.downloads, call.doorsOpened, call.securityViolations}) {
      e.Number(n, 2);
    }
    e.Number(call.endedNormally ? 1 : 0, 1);
  }
  e.Number(Crc32(e.out()), 4);
  return std::move(e.out());
}

std::optional<History> DecodeHistory(std::string_view bytes) {
  // Signature, format, two counts and checksum make 8 + 2 + 4 + 4 + 4 = 22 bytes, the size of an
  // empty history. Anything shorter stops here, so taking four bytes off the size below cannot
  // underflow.
  if (bytes.size() < kSignature.size() + 2 + 4 + 4 + 4 || !bytes.starts_with(kSignature)) {
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Decoder check(bytes.substr(body.size()));
  if (check.Number(4) != Crc32(body)) return std::nullopt;

  Decoder d(body.substr(kSignature.size()));
  if (d.Number(2) != kFormat) return std::nullopt;
  History history;
  history.runs.resize(d.Count(4, kTimeSize + 4));
  for (HistoryRun& run : history.runs) {
    run.time = d.Time();
    run.callers.resize(d.Count(4, kCallerSize));
    for (CallerAdditions& caller : run.callers) {
      caller.name = d.Bytes(kNameLength);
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
  // Failed reads above gave zeros and empty strings, so the verdict falls here. Bytes left over,
  // or more calls than AddRun keeps, also refuse the file.
  if (!d.ok() || !d.AtEnd() || history.lastCalls.size() > kLastCallsKept) return std::nullopt;
  return history;
}

HistoryFile ReadHistoryFile(FileSystem& files, const std::string& name) {
  HistoryFile read;
  std::unique_ptr<InputFile> file = OpenOrdinaryFile(files, name);
  if (!file) return read;
  const std::uint64_t size = file->Size();
  if (size == 0) return read;
  read.state = HistoryFile::State::kDamaged;
  if (size > kLargestHistoryBytes || !ChecksumHolds(*file, size)) return read;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  file->Seek(0);
  file->ReadExact(bytes.data(), bytes.size());
  file->Close();
  std::optional<History> history = DecodeHistory(bytes);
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
