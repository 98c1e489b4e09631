#include "platform/command_line.h"

namespace zentary {

// "/?" is a file name here, and a quote is a character of a name as any other.
std::vector<std::string> SystemArguments(std::string_view argument) {
  return {std::string(argument)};
}

}  // namespace zentary
