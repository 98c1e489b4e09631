#pragma once
// The purge of deleted users: the users of Zentary.DAT whose names the board's user file no
// longer holds are removed from the file and from the table in memory.

#include <string>
#include <string_view>

#include "platform/services.h"
#include "shared/options.h"
#include "shared/user_table.h"

namespace zentary {

// A user name as the purge compares it: cut to 20 characters, stripped at both ends of codes
// up to 32 and upper-cased nationally, the form in which the board's names are scanned.
std::string NormalizedUserName(std::string_view name);

// Gives every user of slots 1 to UserCount() the normalized name and the purge mark.
void NormalizeAndMarkUsers(UserTable& users);

// Clears the purge mark of every user whose name equals `name` (bytes compared unsigned);
// the users must be in name order. The search is a binary search, widened to the neighbours
// of the user found, so that users of equal names are all kept.
void KeepBoardUser(UserTable& users, const std::string& name);

// Everything the purge does once the operator has said yes. When no ordinary file
// UserFilePath + UserFileName exists, reports "User data file missing! " with UserFileName
// alone and changes nothing (result false). Otherwise normalizes and marks every user, sorts
// by name, keeps every user whose name the board's file holds (also as the compile cuts it
// from a log line, with or without a blank before it: LoggedNameAtField and
// LoggedNameAfterBlank), sorts by calls if needed, replaces Zentary.DAT without the marked
// users (confirming first that `lock` is still held) and removes them from `users` (result
// true).
bool PurgeAgainstBoardUserFile(Services& services, const OptionsRecord& options, UserTable& users,
                               const BoardLock& lock);

}  // namespace zentary
