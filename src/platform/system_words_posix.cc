#include "platform/system_words.h"

namespace zentary {

const char* UnattendedRunner() { return "cron"; }

const char* TerminalTextEncoding() { return "in UTF-8"; }

}  // namespace zentary
