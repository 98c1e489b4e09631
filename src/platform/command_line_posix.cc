#include "platform/command_line.h"

namespace zentary {

// "/?" is a file name here.
bool IsSystemHelpRequest(std::string_view) { return false; }

}  // namespace zentary
