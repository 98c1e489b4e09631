#pragma once
// The data file of release 1.x turned into the release-2.0 file: the include flag of every
// record comes from the excluded user numbers of the 1.5x options, and the resume marker is
// set to the current end of the activity log.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/options_20.h"
#include "platform/services.h"
#include "shared/board_lock.h"

namespace zentary {

// Release 1.x kept at most this many users.
inline constexpr int kRelease1UserCapacity = 1000;
inline constexpr const char* kResumeMarkerFileName = "Zentary.SIZ";

// The records of Zentary.DAT as stored (61 bytes each); an empty table without a file. More
// than 1000 records is the run-time error 201, a partial record the run-time error 100.
std::vector<std::string> ReadRelease1Records(Services& services);

// Sets the include byte of every record: 0 when its user number is one of `excluded`, else 1.
// Every other byte stays as it was.
void SetIncludeFlags(std::vector<std::string>& records,
                     const std::array<std::uint16_t, kExcludedUserCount>& excluded);

// The size of ACTIVITY.LOG in `activityLogPath`, or nothing when there is no such file.
std::optional<std::uint64_t> ActivityLogSize(Services& services,
                                             const std::string& activityLogPath);

// Converts the data and creates the resume marker: Zentary.DAT rewritten with its include
// flags, Zentary.SIZ holding the activity log's size (0 without a log). Both files are
// written out before either replaces its old file, so a failure leaves both as they were.
// Returns false when there was no activity log. Right before the commit the converter confirms
// that it still holds `lock` (BoardLock::ConfirmStillHeld).
bool ConvertDataTo20(Services& services, const Options20& options, BoardLock& lock);

}  // namespace zentary
