#include "faults/fault_sweep.h"

#include <cerrno>
#include <cstring>

#include "platform/run_error.h"

namespace zentary::testing {

int ExpectedExitCode(const FaultOperation& failed, int err) {
  if (!failed.onWritable) {
    switch (failed.kind) {
      case FaultKind::kOpen: return DosErrorFromErrno(err, FileOperation::kOpenForReading, true);
      case FaultKind::kClose: return kDiskReadError;  // a failed close of a file being read
      default: return DosErrorFromErrno(err, FileOperation::kRead, true);
    }
  }
  switch (failed.kind) {
    case FaultKind::kOpen: return DosErrorFromErrno(err, FileOperation::kCreate, true);
    case FaultKind::kClose: return DosErrorFromErrno(err, FileOperation::kClose, true);
    case FaultKind::kRename: return DosErrorFromErrno(err, FileOperation::kRename, true);
    default: return DosErrorFromErrno(err, FileOperation::kWrite, true);
  }
}

// Collects every problem instead of stopping at the first, so one message shows the whole damage.
// With "A" before and "B" after, a file holding "AB" matches neither and is reported. A file that
// only the clean run creates may be missing, since the last loop looks only for names in `before`.
std::string CheckWholeFiles(const Tree& now, const Tree& before, const Tree& after) {
  std::string problems;
  for (const auto& [name, bytes] : now) {
    auto old = before.find(name);
    auto fresh = after.find(name);
    if (old == before.end() && fresh == after.end()) {
      problems += " stray file " + name + ";";
    } else if ((old == before.end() || old->second != bytes) &&
               (fresh == after.end() || fresh->second != bytes)) {
      problems += " " + name + " is neither as before nor as after a clean run;";
    }
  }
  for (const auto& [name, bytes] : before) {
    if (!now.count(name)) problems += " " + name + " is gone;";
  }
  return problems;
}

std::string Describe(const FaultOperation& failed, int err) {
  std::string name = err == ENOSPC ? "ENOSPC" : err == EACCES ? "EACCES" : err == EIO ? "EIO"
                                                                                      : std::to_string(err);
  std::string on = failed.path.empty() ? failed.target : failed.path;
  if (failed.kind == FaultKind::kRename) on += " -> " + failed.target;
  return failed.detail + " #" + std::to_string(failed.number) + " on " + on + " (" + name + ")";
}

}  // namespace zentary::testing
