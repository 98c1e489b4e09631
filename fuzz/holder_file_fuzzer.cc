// The holder file Zentary.HLD as a waiter reads it. Any text either parses to a record that
// written again reads back the same, or is no record; never a crash. And a waiter that finds
// the text under the name, while its holder runs and the file is newer than any staleness,
// never takes it over, whatever the text says: it gives up waiting with the file in place.

#include <cerrno>
#include <memory>
#include <string>

#include "board/board_holder_file.h"
#include "fuzz_scratch.h"

using namespace zentary;

namespace {

// The holder file's name held by a process that runs, in memory; the waiter's time passes
// only while it sleeps.
class LiveHolder : public HolderFiles, public FixedClock {
 public:
  explicit LiveHolder(std::string content)
      : FixedClock(DateTime{1991, 6, 5, 9, 7, 3}), content_(std::move(content)) {}
  int Create(const std::string&, const std::string&, std::unique_ptr<HolderFileHandle>*) override {
    if (present_) return EEXIST;
    takenOver = true;
    return EACCES;  // as a full directory: the waiter stops without a handle to keep
  }
  int Read(const std::string&, std::string* content, std::int64_t* modified) override {
    if (!present_) return ENOENT;
    *content = content_;
    *modified = kStart;
    return 0;
  }
  int Rename(const std::string&, const std::string&) override {
    if (!present_) return ENOENT;
    present_ = false;
    return 0;
  }
  int RenameNoReplace(const std::string&, const std::string&) override {
    present_ = true;
    return 0;
  }
  int Remove(const std::string&) override { return 0; }
  ProcessIdentity ThisProcess() override { return {"fuzzhost", "fuzz", 2, "start"}; }
  ProcessState StateOf(const ProcessIdentity&) override { return ProcessState::kRuns; }

  std::chrono::milliseconds Elapsed() override { return elapsed_; }
  void Sleep(std::chrono::milliseconds duration) override { elapsed_ += duration; }
  std::int64_t SecondsSince1970() override { return kStart + elapsed_.count() / 1000; }

  bool takenOver = false;

 private:
  static constexpr std::int64_t kStart = 676112823;
  std::string content_;
  bool present_ = true;
  std::chrono::milliseconds elapsed_{0};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<HolderRecord> record = ParseHolderFile(text)) {
    const std::optional<HolderRecord> again = ParseHolderFile(HolderFileText(*record));
    fuzz::Require(again.has_value(), "a written holder file is no record");
    fuzz::Require(HolderFileText(*again) == HolderFileText(*record),
                  "a written holder file reads back differently");
  }
  fuzz::FuzzServices fuzz;
  LiveHolder live(text);
  Services services{fuzz.services.files, fuzz.console,      live, fuzz.alarm, HostThreads(),
                    HostFileLocks(),     HostEnvironment(), live};
  LockWaiting waiting;
  waiting.limit = std::chrono::seconds(2);  // well inside the silence a take-over needs
  std::unique_ptr<HeldHolderFile> held;
  const LockState state =
      TakeHolderFile(services, waiting, std::chrono::milliseconds(0), nullptr, &held);
  fuzz::Require(!live.takenOver && state == LockState::kTaken, "a live holder taken over");
  return 0;
}
