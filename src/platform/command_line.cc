#include "platform/command_line.h"

namespace zentary {

CommandLine::CommandLine(int argc, const char* const* argv) {
  for (int i = 0; i < argc; ++i) {
    arguments_.push_back(i > 0 && IsSystemHelpRequest(argv[i]) ? "--help" : argv[i]);
  }
  arguments_.push_back(nullptr);
}

}  // namespace zentary
