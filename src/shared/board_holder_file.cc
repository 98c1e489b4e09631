#include "shared/board_holder_file.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/temporary_name.h"

namespace zentary {

namespace {

constexpr const char* kFirstLine = "Zentary board lock holder";
constexpr const char* kRenewedKey = "renewed";

// The renewal number in a field of fixed width, so that a rewrite covers the old text.
std::string RenewalLine(long long renewal) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%010lld", renewal % 10000000000LL);
  return std::string(kRenewedKey) + " " + digits + "\n";
}

// The lines that stay while the file is held: everything before the renewal line.
std::string StableText(const HolderRecord& r) {
  return std::string(kFirstLine) + "\nhost " + r.holder.host + "\nsystem " + r.holder.system +
         "\nprocess " + std::to_string(r.holder.pid) + "\nstarted " + r.holder.started +
         "\nprogram " + r.program + "\ntoken " + r.token + "\n";
}

// Where a take-over or a removal moves the file before it looks at it: a name of this
// program's own beside it.
std::string AsideName(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of("/\\");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return hostPath.substr(0, start) +
         TemporaryFileName(hostPath.substr(start), UnpredictableNumber());
}

// Removes the holder file when what is under its name still satisfies `judged` (given the
// text, or null for a file that cannot be read); anything else that is moved aside is put
// back under the name, unless a new file took the name meanwhile. The move is what makes it
// safe: whatever happens to the name after it, only the file this program moved is removed.
template <typename Judged>
void RemoveWhen(HolderFiles& files, const std::string& hostPath, Judged judged) {
  const std::string aside = AsideName(hostPath);
  if (files.Rename(hostPath, aside) != 0) return;
  std::string moved;
  std::int64_t modified = 0;
  const int read = files.Read(aside, &moved, &modified);
  // When the name is another's by now, the moved file's holder finds at its end that the file
  // under the name is not its own and leaves it.
  if (judged(read == 0 ? &moved : nullptr) || files.RenameNoReplace(aside, hostPath) != 0) {
    files.Remove(aside);
  }
}

enum class Verdict { kLive, kEnded, kStale };

// What the waiter has seen of the file under the name, to tell a holder that renews.
struct Seen {
  bool any = false;
  std::string content;
  std::int64_t modified = 0;
  std::chrono::milliseconds since{0};  // when the waiter first saw it so
};

Verdict Judge(HolderFiles& files, const ProcessIdentity& self,
              const std::optional<HolderRecord>& record, const Seen& seen,
              std::chrono::milliseconds now, std::int64_t wallNow) {
  if (record && record->holder.host == self.host && record->holder.system == self.system) {
    if (record->holder.pid == self.pid && record->holder.started == self.started) {
      return Verdict::kLive;  // another part of this program holds it
    }
    switch (files.StateOf(record->holder)) {
      case ProcessState::kRuns: return Verdict::kLive;
      case ProcessState::kEnded: return Verdict::kEnded;
      case ProcessState::kUnknown: break;
    }
  }
  // Another machine's holder (or one this machine cannot ask about) is judged by its
  // renewals as the waiter sees them.
  const std::chrono::milliseconds silent = now - seen.since;
  if (silent >= kHolderStaleAfter) return Verdict::kStale;
  if (silent >= kHolderSilenceBeforeFileTime &&
      wallNow - seen.modified >= kHolderStaleAfter.count()) {
    return Verdict::kStale;
  }
  return Verdict::kLive;
}

std::string StaleLine(const std::optional<HolderRecord>& record) {
  const std::string seconds = std::to_string(kHolderStaleAfter.count());
  if (!record) {
    return std::string(kHolderFileName) + " was not renewed for " + seconds +
           " seconds; taking the board lock over.";
  }
  return std::string(kHolderFileName) + " of " + record->program + " (process " +
         std::to_string(record->holder.pid) + " on " + record->holder.host +
         ") was not renewed for " + seconds + " seconds; taking the board lock over.";
}

}  // namespace

std::string HolderFileText(const HolderRecord& record) {
  return StableText(record) + RenewalLine(record.renewal);
}

std::optional<HolderRecord> ParseHolderFile(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kFirstLine) return std::nullopt;
  std::map<std::string, std::string> fields;
  while (std::getline(in, line)) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    fields[line.substr(0, blank)] = line.substr(blank + 1);
  }
  for (const char* key :
       {"host", "system", "process", "started", "program", "token", kRenewedKey}) {
    if (!fields.count(key)) return std::nullopt;
  }
  HolderRecord record;
  record.holder.host = fields["host"];
  record.holder.system = fields["system"];
  record.holder.started = fields["started"];
  record.program = fields["program"];
  record.token = fields["token"];
  char* end = nullptr;
  record.holder.pid = std::strtoll(fields["process"].c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  record.renewal = std::strtoll(fields[kRenewedKey].c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return record;
}

HeldHolderFile::HeldHolderFile(HolderFiles& files, Clock& clock, std::string hostPath,
                               HolderRecord record, std::unique_ptr<HolderFileHandle> handle)
    : files_(files),
      clock_(clock),
      hostPath_(std::move(hostPath)),
      record_(std::move(record)),
      handle_(std::move(handle)) {
  ArmRemovalOnSignal(hostPath_, StableText(record_));
  renewer_ = std::thread([this] { Renew(); });
}

void HeldHolderFile::Renew() {
  // The time between renewals is the clock service's, looked at a few times a second, so
  // that a test's clock may run faster; the end is told at once.
  constexpr std::chrono::milliseconds kLook{100};
  std::chrono::milliseconds last = clock_.Elapsed();
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_.wait_for(lock, kLook, [this] { return stopping_; })) {
    if (clock_.Elapsed() - last < kHolderRenewal) continue;
    last = clock_.Elapsed();
    ++record_.renewal;
    // A renewal that fails (a share gone for a moment) is made again at the next one.
    handle_->Rewrite(HolderFileText(record_));
  }
}

HeldHolderFile::~HeldHolderFile() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_one();
  renewer_.join();
  DisarmRemovalOnSignal();
  handle_.reset();  // closed first: Windows renames an open file only with its sharing
  const std::string mine = StableText(record_);
  RemoveWhen(files_, hostPath_,
             [&](const std::string* text) { return text && text->starts_with(mine); });
}

LockState TakeHolderFile(Services& services, const LockWaiting& waiting,
                         std::chrono::milliseconds waited,
                         const std::function<void(const std::string&)>& notice,
                         std::unique_ptr<HeldHolderFile>* held) {
  constexpr std::chrono::milliseconds kRetry{25};  // as the OS lock's
  HolderFiles& files = services.holderFiles;
  Clock& clock = services.clock;
  const std::string hostPath = services.files.Resolve(kHolderFileName);
  HolderRecord mine;
  mine.holder = files.ThisProcess();
  mine.program = services.program;
  char token[17];
  std::snprintf(token, sizeof token, "%016" PRIx64, UnpredictableNumber());
  mine.token = token;

  const std::chrono::milliseconds start = clock.Elapsed() - waited;
  Seen seen;
  for (bool first = true;;) {
    std::unique_ptr<HolderFileHandle> handle;
    const int created = files.Create(hostPath, HolderFileText(mine), &handle);
    if (created == 0) {
      *held = std::make_unique<HeldHolderFile>(files, clock, hostPath, mine, std::move(handle));
      return LockState::kHeld;
    }
    if (created != EEXIST) return LockState::kUnsupported;
    std::string content;
    std::int64_t modified = 0;
    const int read = files.Read(hostPath, &content, &modified);
    if (read == ENOENT) continue;  // its holder removed it: try again at once
    const std::chrono::milliseconds now = clock.Elapsed();
    // What cannot be read (a link, a FIFO put under the name) is judged as a file that says
    // nothing and never changes.
    if (read != 0) {
      content.clear();
      modified = 0;
    }
    if (!seen.any || content != seen.content || modified != seen.modified) {
      seen = Seen{true, content, modified, now};
    }
    const std::optional<HolderRecord> record = ParseHolderFile(content);
    const Verdict verdict = Judge(files, mine.holder, record, seen, now, clock.SecondsSince1970());
    if (verdict != Verdict::kLive) {
      if (verdict == Verdict::kStale && notice) notice(StaleLine(record));
      RemoveWhen(files, hostPath, [&](const std::string* text) {
        return text ? read == 0 && *text == content : read != 0;
      });
      seen = Seen{};
      continue;
    }
    // A live holder is waited for as the OS lock's is.
    if (first && waiting.started) waiting.started();
    first = false;
    if (waiting.giveUp && waiting.giveUp()) return LockState::kTaken;
    const std::chrono::milliseconds spent = now - start;
    if (spent >= waiting.limit) return LockState::kTaken;
    clock.Sleep(std::min(kRetry, waiting.limit - spent));
  }
}

}  // namespace zentary
