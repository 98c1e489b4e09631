#pragma once
// The caller's name that a log-on line of the activity log gives: the one rule by which the
// compile names its callers and the purge finds them again.

#include <cstddef>
#include <string>
#include <string_view>

#include "shared/user_table.h"

namespace zentary {

// The name's text begins at the log-on line's 7th character.
inline constexpr std::size_t kLoggedNameFrom = 6;

// The name of a name field (the log-on line's text from its 7th character up to its first
// "["): cut to kUserNameLength characters, then stripped at both ends of codes up to 32,
// upper-cased nationally and blank-filled to kUserNameLength. The cut comes first, so a blank
// before a long name costs the name its last character.
void NameOfLoggedField(std::string_view field, char (&name)[kUserNameLength]);

// The names, trimmed, that the compile gives a caller whom the log names `name`, with the
// name at the line's 7th character ("HH:MM NAME [") and after a blank there, as the usual
// stamp " HH:MM " stands before it: a name of 20 characters or more keeps 20 in the first
// and 19 in the second. Either may be the one in the data file.
std::string LoggedNameAtField(std::string_view name);
std::string LoggedNameAfterBlank(std::string_view name);

}  // namespace zentary
