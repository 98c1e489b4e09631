#pragma once
// The newest calls a run counts, one by one, for the history's last calls: kept in a ring as
// they are counted, so that a compile of any length costs a copy of a few bytes per call.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/call_record.h"
#include "shared/history.h"

namespace zentary {

class CompiledCalls {
 public:
  // The calls added from now on come from the log of that name.
  void StartLog(const std::string& logName);
  // Keeps a counted call.
  void Add(const CallSummary& call);
  // The last kLastCallsKept calls added, oldest first, compiled at `compiled`.
  std::vector<LastCall> Calls(const RunTime& compiled) const;

 private:
  struct Entry {
    std::array<char, kUserNameLength> name;
    std::uint16_t number;
    std::uint16_t log;
    std::array<std::uint16_t, kActivityKinds> activities;
    bool endedNormally;
  };
  std::array<Entry, kLastCallsKept> ring_{};
  std::uint64_t added_ = 0;
  std::vector<std::string> logs_;
};

}  // namespace zentary
