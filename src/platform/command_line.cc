#include "platform/command_line.h"

namespace zentary {

CommandLine::CommandLine(int argc, const char* const* argv) {
  for (int i = 0; i < argc; ++i) {
    if (i == 0) {
      texts_.emplace_back(argv[i]);
      continue;
    }
    for (std::string& argument : SystemArguments(argv[i])) texts_.push_back(std::move(argument));
  }
  // The pointers once every text is in place, so that none moves under them.
  for (const std::string& text : texts_) arguments_.push_back(text.c_str());
  arguments_.push_back(nullptr);
}

}  // namespace zentary
