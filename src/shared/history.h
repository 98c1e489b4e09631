#pragma once
// The board over time: Zentary.HIS keeps, per run that compiled calls, the run's local time
// with its UTC offset and what the run added to each caller's totals, and the last calls one
// by one. Runs older than the retention are dropped, and runs more than a few weeks old are
// folded together by the hour, so that the file stays small.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/services.h"
#include "shared/options.h"

namespace zentary {

inline constexpr const char* kHistoryFileName = "Zentary.HIS";
// How many calls the history keeps one by one, newest last.
inline constexpr std::size_t kLastCallsKept = 100;
// Runs whose local date lies more than this many days before the newest run's go.
inline constexpr int kHistoryRetentionDays = 400;
// Runs whose local date lies more than this many days before the newest run's are folded
// into one per local hour: what the months, days and hours are counted by stays whole.
inline constexpr int kUnfoldedDays = 35;
// The largest file the history may grow to: beyond it the oldest runs go, whatever their age.
// A file larger than this was written by no run, and is damaged.
inline constexpr std::uint64_t kLargestHistoryBytes = std::uint64_t{64} << 20;

// A moment of the board's local time and that time's distance from UTC in minutes.
struct RunTime {
  DateTime local;
  int utcOffsetMinutes = 0;
};

// What one run added to one caller's totals, with the name (20 characters) and the user
// number as the data file has them after the run.
struct CallerAdditions {
  std::string name;
  std::uint16_t userNumber = 0;
  std::array<std::uint32_t, kCategoryCount> counts{};
};

struct HistoryRun {
  RunTime time;
  std::vector<CallerAdditions> callers;
};

// One call as a run compiled it.
struct LastCall {
  std::string name;  // 20 characters, as the data file has it
  std::uint16_t userNumber = 0;
  std::string log;  // the log as the run names it
  RunTime compiled;
  std::uint16_t messages = 0;
  std::uint16_t uploads = 0;
  std::uint16_t downloads = 0;
  std::uint16_t doorsOpened = 0;
  std::uint16_t securityViolations = 0;
  bool endedNormally = true;
};

struct History {
  std::vector<HistoryRun> runs;     // oldest first
  std::vector<LastCall> lastCalls;  // oldest first, at most kLastCallsKept
};

// The bytes of Zentary.HIS for `history`.
std::string EncodeHistory(const History& history);
// The history those bytes hold; nothing when they are not a whole history of this format
// (cut short, changed, or another file altogether).
std::optional<History> DecodeHistory(std::string_view bytes);

// The history file `name` as read: none (missing, or of 0 bytes, as a run that was stopped
// while making it may leave it), whole, or damaged. A file larger than kLargestHistoryBytes is
// damaged without a byte read; any other is checked against its checksum a block at a time
// before it is read whole, so a damaged file costs no memory for its size. A failing read is
// the run-time error report.
struct HistoryFile {
  enum class State { kNone, kWhole, kDamaged } state = State::kNone;
  History history;  // empty unless kWhole
};
HistoryFile ReadHistoryFile(FileSystem& files, const std::string& name);

// Reads Zentary.HIS. A missing or empty file is an empty history; a damaged one or one that is no
// history file is reported through the error log and read as empty, so that the run goes on
// and the next history written starts afresh. A failing read is the run-time error report,
// as for every file.
History ReadHistory(Services& services);

// Adds a run and its calls (in the order compiled), keeps the last kLastCallsKept calls, and
// drops and folds the older runs by the new run's date, then drops the oldest runs while the
// file would be larger than `largest` (kLargestHistoryBytes but in tests).
void AddRun(History& history, HistoryRun run, const std::vector<LastCall>& calls,
            std::uint64_t largest = kLargestHistoryBytes);

}  // namespace zentary
