#include "platform/system_words.h"

namespace zentary {

const char* UnattendedRunner() { return "the Task Scheduler"; }

const char* TerminalTextEncoding() {
  return "in Unicode;\n                 into a file or a pipe in the OEM code page";
}

}  // namespace zentary
