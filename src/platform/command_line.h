#pragma once
// The arguments of main() as the programs read them: as the system's own shell means them. On
// Windows "/?", the system's own way of asking a program for help, is read as "--help", and a
// quoted folder that ends in a backslash is read as that folder (see SystemArguments);
// elsewhere every argument passes unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace zentary {

// The arguments that one argument of main() stands for. On Windows a quoted argument that ends
// in a backslash ("C:\T\site dir\", as cmd's tab completion writes a folder) reaches main()
// with the backslash and the closing quote read as one quote in the argument, and what
// followed on the line glued on after it: a quote, which no Windows name may hold, is read as
// the backslash it was, and the blank-separated words after it as the arguments they were.
// "/?" is "--help" there. Elsewhere an argument stands for itself.
std::vector<std::string> SystemArguments(std::string_view argument);

class CommandLine {
 public:
  CommandLine(int argc, const char* const* argv);
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  int argc() const { return static_cast<int>(arguments_.size()) - 1; }
  const char* const* argv() const { return arguments_.data(); }

 private:
  std::vector<std::string> texts_;      // the arguments as read
  std::vector<const char*> arguments_;  // argc entries and a null pointer, as main() has them
};

}  // namespace zentary
