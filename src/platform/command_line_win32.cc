#include "platform/command_line.h"

namespace zentary {

bool IsSystemHelpRequest(std::string_view argument) { return argument == "/?"; }

}  // namespace zentary
