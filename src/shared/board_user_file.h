#pragma once
// The board's own user file (USERFILE.DAT by default): 258-byte records, record 0 not a user.
// The programs only read it, and open it so that the board may keep it open meanwhile.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/services.h"
#include "shared/options.h"
#include "shared/user_table.h"

namespace zentary {

inline constexpr std::size_t kBoardUserRecordSize = 258;
inline constexpr std::size_t kBoardUserNameOffset = 4;  // a length byte, then the characters
inline constexpr std::size_t kBoardUserCallsOffset = 234;

// The board user file's name: UserFilePath followed by UserFileName.
std::string BoardUserFileName(const OptionsRecord& options);

// The user name of a 258-byte record, cut to its first 20 characters (not trimmed).
std::string BoardUserName(const char* record);
// The call count of a 258-byte record.
std::uint16_t BoardUserCalls(const char* record);

// Fills newest-users slots -1 to -m with the name and call count of the last m user records
// of the board user file (slot -m gets the last record), m being the smaller of `wanted`
// (limited to 40) and the file's number of user records; returns m. A missing file is
// reported to the error log and reads nothing (result 0, the slots keep what they held). A
// file whose size is not a whole number of records is the run-time error 100.
int ReadNewestUsers(Services& services, const OptionsRecord& options, UserTable& users, int wanted);

// Applies `action` to the name of every user record of the board user file, in file order:
// the name cut to 20 characters, trimmed of codes up to 32 and upper-cased nationally. The
// caller tests beforehand that the file exists.
void ScanBoardUserNames(Services& services, const OptionsRecord& options,
                        const std::function<void(const std::string&)>& action);

}  // namespace zentary
