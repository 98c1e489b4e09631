#pragma once
// The holder file of the board lock: Zentary.HLD beside Zentary.LCK, created only where no
// file of the name exists, as the file server decides, so that two programs exclude each
// other on a share whose client keeps its byte-range locks to itself (a CIFS client holding
// a lease). It names its holder (host, process, start, program) and a number that the holder
// renews every few seconds; the holder removes it on its way out.
//
// A waiter takes over a file whose holder is gone: at once when the holder is of this host
// and its process has ended, and with a line on the console when it has not been renewed for
// kHolderStaleAfter. Whoever removes the file (its holder on the way out, or a waiter taking
// it over) first creates the claim of its holding (ClaimPath), exclusively as the holder file
// itself, and removes it only when it still is the file judged: so two waiters never both
// remove, and none ever moves aside a file that a new holder has just created, also where a
// share cannot rename without replacing. A holder that finds the file under the name no
// longer its own (it was stopped, and taken over) has lost the board (StillHeld).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/file_lock.h"
#include "platform/services.h"

namespace zentary {

inline constexpr const char* kHolderFileName = "Zentary.HLD";
// How often a holder rewrites its file.
inline constexpr std::chrono::seconds kHolderRenewal{5};
// A holder file not renewed for this long is taken over.
inline constexpr std::chrono::seconds kHolderStaleAfter{60};
// A waiter that has seen a file unchanged for this long also takes it over when the file's
// modification time is kHolderStaleAfter behind the waiter's clock: three renewals missed
// tell that no holder is renewing, whatever the two machines' clocks say.
inline constexpr std::chrono::seconds kHolderSilenceBeforeFileTime{15};

// What a holder file says, as read.
struct HolderRecord {
  ProcessIdentity holder;
  std::string program;
  std::string token;  // this holding's own number
  long long renewal = 0;
};

// The claim that a program creates before it removes the file of `key` (a holding's token, or
// the text of a file that is no holder file) under `hostPath`: a temporary name of the holder
// file, so that the next holder removes one left behind.
std::string ClaimPath(const std::string& hostPath, const std::string& key);

// The text of a holder file: its lines up to the renewal number, then the renewal line.
std::string HolderFileText(const HolderRecord& record);
// The record of a holder file's text, or nothing when it is not one (being written, say).
std::optional<HolderRecord> ParseHolderFile(const std::string& text);

// A holder file this program holds: renewed on a thread of its own while the object lives,
// and removed when it goes (if it is still this program's). A renewal that finds another's
// file under the name (or none) marks the holding lost and renews no more.
class HeldHolderFile {
 public:
  HeldHolderFile(HolderFiles& files, Clock& clock, std::string hostPath, HolderRecord record,
                 std::unique_ptr<HolderFileHandle> handle);
  ~HeldHolderFile();
  HeldHolderFile(const HeldHolderFile&) = delete;
  HeldHolderFile& operator=(const HeldHolderFile&) = delete;

  // Whether the holding stands: no renewal found it lost, and the file under the name, read
  // past the caches the system lets a program bypass, is this holder's.
  bool StillHeld();

 private:
  void Renew();
  std::string Key() const;
  // Whether the file under the name is this holder's (or cannot be read for now).
  bool UnderTheName();

  HolderFiles& files_;
  Clock& clock_;
  const std::string hostPath_;
  HolderRecord record_;
  std::unique_ptr<HolderFileHandle> handle_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  bool lost_ = false;
  std::thread renewer_;
};

// Takes the holder file of the current directory, waiting as `waiting` says, `waited`
// already spent on the OS lock. `notice` receives the line said at a take-over of a stale
// file. Returns kHeld with `*held`, kTaken when it gave up, or kUnsupported when the
// directory takes no new file (the program goes on as without the OS lock).
LockState TakeHolderFile(Services& services, const LockWaiting& waiting,
                         std::chrono::milliseconds waited,
                         const std::function<void(const std::string&)>& notice,
                         std::unique_ptr<HeldHolderFile>* held);

}  // namespace zentary
