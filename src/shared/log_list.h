#pragma once
// The list of further activity logs, Zentary.NOD, beside the options: a board with several
// nodes names there the logs of the nodes besides the one in the options, one full name per
// line. Blank lines and lines that start with ';' are notes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"
#include "shared/options.h"

namespace zentary {

inline constexpr const char* kLogListFileName = "Zentary.NOD";

// The full name of the options' own activity log (ACTIVITY.LOG where the name is blank).
std::string ActivityLogFullName(const OptionsRecord& options);

// The logs the list names, in its order, each with leading and trailing blanks and control
// characters removed; nothing when there is no list file (a one-node board).
std::optional<std::vector<std::string>> ReadLogList(Services& services);

// What tells two names of one log apart from names of two logs: the name with every '/' as
// '\' and every letter a to z in capitals, as DOS names compare.
std::string LogKey(std::string_view fullName);

}  // namespace zentary
