#include "shared/board_holder_file.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/file_system.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"
#include "shared/commit_record.h"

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

// Where a removal moves the file before it removes it: a name of this program's own beside it.
std::string AsideName(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of("/\\");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return hostPath.substr(0, start) +
         TemporaryFileName(hostPath.substr(start), UnpredictableNumber());
}

// The key of a file under the name: its holding's token, or its text when it is no holder
// file (an empty file, say).
std::string KeyOf(const std::string& text) {
  const std::optional<HolderRecord> record = ParseHolderFile(text);
  return record ? "token " + record->token : "text " + text;
}

// The text of a claim: its claimant's record with a token of the claim's own.
std::string ClaimText(const HolderRecord& claimant) {
  HolderRecord claim = claimant;
  char token[17];
  std::snprintf(token, sizeof token, "%016" PRIx64, UnpredictableNumber());
  claim.token = token;
  return HolderFileText(claim);
}

// Removes the file under `hostPath` when what it holds still satisfies `still` (given its
// text), having first created the claim of its key: of every program that would remove that
// file (its holder on the way out, each waiter that judged it gone) only the one that created
// the claim may, and no program creates a file where one stands, so the file it read is the
// one it moves and removes; the name is never free while another's file is aside. Returns 0
// (removed, or nothing to remove), EEXIST when another holds the claim, or the errno of a
// claim that cannot be created (a folder that may not be written).
template <typename Still>
int RemoveClaimed(HolderFiles& files, const std::string& hostPath, const std::string& key,
                  const std::string& claimText, Still still) {
  const std::string claim = ClaimPath(hostPath, key);
  std::unique_ptr<HolderFileHandle> handle;
  int err = files.Create(claim, claimText, &handle);
  // On a full disk an empty claim still takes the name, and claims as well.
  if (err != 0 && err != EEXIST) err = files.Create(claim, "", &handle);
  if (err != 0) return err;
  handle.reset();
  std::string text;
  std::int64_t modified = 0;
  if (files.Read(hostPath, &text, &modified) == 0 && KeyOf(text) == key && still(text)) {
    const std::string aside = AsideName(hostPath);
    if (files.Rename(hostPath, aside) == 0) {
      // What a program that takes no claim put there meanwhile is never removed: it goes back
      // under the name, or stays aside for the next holder when the name is taken again.
      std::string moved;
      if (files.Read(aside, &moved, &modified) == 0 && moved == text) {
        files.Remove(aside);
      } else {
        files.RenameNoReplace(aside, hostPath);
      }
    }
  }
  files.Remove(claim);
  return 0;
}

enum class Verdict { kLive, kEnded, kStale, kStaleByFileTime };

// What the waiter has seen of a file, to tell a holder that renews.
struct Seen {
  bool any = false;
  std::string content;
  std::int64_t modified = 0;
  std::chrono::milliseconds since{0};  // when the waiter first saw it so

  void Update(const std::string& text, std::int64_t time, std::chrono::milliseconds now) {
    if (!any || text != content || time != modified) *this = Seen{true, text, time, now};
  }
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
    return Verdict::kStaleByFileTime;
  }
  return Verdict::kLive;
}

std::string Seconds(std::chrono::seconds limit) { return std::to_string(limit.count()); }

// The line said at a take-over, naming the rule that fired.
std::string StaleLine(const std::optional<HolderRecord>& record, Verdict verdict) {
  std::string line = kHolderFileName;
  if (record) {
    line += " of " + record->program + " (process " + std::to_string(record->holder.pid) + " on " +
            record->holder.host + ")";
  }
  if (verdict == Verdict::kStaleByFileTime) {
    line += " was not renewed for " + Seconds(kHolderSilenceBeforeFileTime) +
            " seconds and its file time is " + Seconds(kHolderStaleAfter) +
            " seconds or more behind this machine's clock";
  } else {
    line += " was not renewed for " + Seconds(kHolderStaleAfter) + " seconds";
  }
  return line + "; taking the board lock over.";
}

}  // namespace

std::string ClaimPath(const std::string& hostPath, const std::string& key) {
  const std::size_t slash = hostPath.find_last_of("/\\");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  // The claims are temporary names of the holder file, which the next holder removes.
  return hostPath.substr(0, start) + TemporaryFileName(hostPath.substr(start), Checksum64(key));
}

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
  ArmRemovalOnSignal(hostPath_, StableText(record_), ClaimPath(hostPath_, Key()));
  renewer_ = std::thread([this] { Renew(); });
}

std::string HeldHolderFile::Key() const { return "token " + record_.token; }

bool HeldHolderFile::UnderTheName() {
  std::string text;
  std::int64_t modified = 0;
  const int read = files_.Read(hostPath_, &text, &modified);
  // A file that cannot be read for a moment (a share gone) is not taken for another's.
  if (read != 0 && read != ENOENT) return true;
  return read == 0 && text.starts_with(StableText(record_));
}

bool HeldHolderFile::StillHeld() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (lost_) return false;
  std::string text;
  std::int64_t modified = 0;
  // Here a file that cannot be read confirms nothing.
  lost_ = files_.Read(hostPath_, &text, &modified) != 0 || !text.starts_with(StableText(record_));
  return !lost_;
}

void HeldHolderFile::Renew() {
  // The time between renewals is the clock service's, looked at a few times a second, so
  // that a test's clock may run faster; the end is told at once.
  constexpr std::chrono::milliseconds kLook{100};
  std::chrono::milliseconds last = clock_.Elapsed();
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_.wait_for(lock, kLook, [this] { return stopping_; })) {
    if (lost_ || clock_.Elapsed() - last < kHolderRenewal) continue;
    last = clock_.Elapsed();
    // A file under the name that is not this holder's tells that the board was taken over
    // (this program was stopped past the stale limit): the holding is lost at once.
    if (!UnderTheName()) {
      lost_ = true;
      continue;
    }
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
  handle_.reset();    // closed first: Windows renames an open file only with its sharing
  if (lost_) return;  // the name is another's
  const std::string mine = StableText(record_);
  // When another program holds the claim, a waiter is taking the file over: it is left to it.
  RemoveClaimed(files_, hostPath_, Key(), ClaimText(record_),
                [&](const std::string& text) { return text.starts_with(mine); });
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
  Seen seenClaim;  // of the claim that another waiter holds on the file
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
    Verdict verdict = Verdict::kLive;
    std::optional<HolderRecord> record;
    if (read == 0) {
      seen.Update(content, modified, now);
      record = ParseHolderFile(content);
      verdict = Judge(files, mine.holder, record, seen, now, clock.SecondsSince1970());
    } else {
      // A link, a directory or a device under the name is no holder file: it is reported and
      // left where it is. One that cannot be read for a moment is waited for.
      const FileKind kind = services.files.KindOfEntry(hostPath);
      if (kind != FileKind::kRegular && kind != FileKind::kMissing) {
        ThrowRunError(kPathNotFound, "not an ordinary file", kHolderFileName);
      }
    }
    if (verdict != Verdict::kLive) {
      if (verdict != Verdict::kEnded && notice) notice(StaleLine(record, verdict));
      const int err = RemoveClaimed(files, hostPath, KeyOf(content), ClaimText(mine),
                                    [&](const std::string& text) { return text == content; });
      if (err == EEXIST) {
        // Another waiter is removing it, or one that stopped left its claim: a claim is
        // judged as a holder file is, and one whose claimant is gone is removed so.
        const std::string claim = ClaimPath(hostPath, KeyOf(content));
        std::string claimText;
        std::int64_t claimModified = 0;
        if (files.Read(claim, &claimText, &claimModified) == 0) {
          seenClaim.Update(claimText, claimModified, now);
          if (Judge(files, mine.holder, ParseHolderFile(claimText), seenClaim, now,
                    clock.SecondsSince1970()) != Verdict::kLive) {
            RemoveClaimed(files, claim, KeyOf(claimText), ClaimText(mine),
                          [&](const std::string& text) { return text == claimText; });
            seenClaim = Seen{};
          }
        }
      } else if (err != 0) {
        // A folder that may not be written: no waiting changes that.
        ThrowRunError(DosErrorFromErrno(err, FileOperation::kCreate, true), kHolderFileName);
      } else {
        seen = Seen{};
        continue;
      }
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
