#pragma once
// The names of the temporary files that replace the programs' files: ".<name>.<16 hex
// digits>.tmp" beside the file <name> they replace, hidden on POSIX systems.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentary {

// The temporary name for a file named `targetName` (without its directory), told apart from
// others by `number`.
std::string TemporaryFileName(std::string_view targetName, std::uint64_t number);

// A number for a temporary name that nobody can guess, so that nobody can place a file or a
// link under the name beforehand.
std::uint64_t UnpredictableNumber();

// The name of the file that a temporary file named `name` was to replace, or nothing when
// `name` is not of that form.
std::optional<std::string> TargetOfTemporaryName(std::string_view name);

}  // namespace zentary
