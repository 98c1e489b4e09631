#pragma once
// The programs take no arguments; --help and --version are answered without touching a file.

#include <optional>

namespace zentary {

inline constexpr const char* kReleaseText = "2.5";

// Returns the exit code when the arguments end the program at once (--help, --version, or an
// argument the program does not take), or nothing when the program should run.
std::optional<int> HandleProgramArguments(int argc, const char* const* argv, const char* program,
                                          const char* purpose);

}  // namespace zentary
