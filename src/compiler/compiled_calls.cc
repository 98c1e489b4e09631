/*
 * Keeps the newest counted calls in a ring and turns them into history entries on request. Each
 * call belongs to the log started last, so a log must be started before its calls are added.
 */
#include "compiler/compiled_calls.h"

#include <algorithm>

namespace zentary {

void CompiledCalls::StartLog(const std::string& logName) { logs_.push_back(logName); }

void CompiledCalls::Add(const CallSummary& call) {
  Entry& entry = ring_[added_++ % kLastCallsKept];
  std::copy_n(call.caller.name, kUserNameLength, entry.name.begin());
  entry.number = call.caller.number;
  entry.log = static_cast<std::uint16_t>(logs_.empty() ? 0 : logs_.size() - 1);
  entry.activities = call.activities;
  entry.endedNormally = call.lastLineNormal;
}

std::vector<LastCall> CompiledCalls::Calls(const RunTime& compiled) const {
  std::vector<LastCall> calls;
  const std::uint64_t kept = std::min<std::uint64_t>(added_, kLastCallsKept);
  // Were 10 calls kept and 13 added, n would run from 3 to 12 and take slots 3 to 9, then 0 to 2.
  for (std::uint64_t n = added_ - kept; n < added_; ++n) {
    const Entry& entry = ring_[n % kLastCallsKept];
    LastCall call;
    call.name.assign(entry.name.data(), entry.name.size());
    call.userNumber = entry.number;
    // Without a started log the stored 0 is out of range, and the name stays as constructed.
    if (entry.log < logs_.size()) call.log = logs_[entry.log];
    call.compiled = compiled;
    call.messages = entry.activities[static_cast<int>(Activity::kMessage)];
    call.uploads = entry.activities[static_cast<int>(Activity::kUpload)];
    call.downloads = entry.activities[static_cast<int>(Activity::kDownload)];
    call.doorsOpened = entry.activities[static_cast<int>(Activity::kDoor)];
    call.securityViolations = entry.activities[static_cast<int>(Activity::kSecurity)];
    call.endedNormally = entry.endedNormally;
    calls.push_back(std::move(call));
  }
  return calls;
}

}  // namespace zentary
