#pragma once
// The arguments of main() as the programs read them. On Windows "/?", the system's own way of
// asking a program for help, is read as "--help"; elsewhere every argument passes unchanged.

#include <string_view>
#include <vector>

namespace zentary {

// True for an argument that asks for help in the system's own way ("/?" on Windows).
bool IsSystemHelpRequest(std::string_view argument);

class CommandLine {
 public:
  CommandLine(int argc, const char* const* argv);

  int argc() const { return static_cast<int>(arguments_.size()) - 1; }
  const char* const* argv() const { return arguments_.data(); }

 private:
  std::vector<const char*> arguments_;  // argc entries and a null pointer, as main() has them
};

}  // namespace zentary
