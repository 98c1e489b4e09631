#include "view/screen_file.h"

#include "platform/input_file.h"
#include "view/ansi_interpreter.h"

namespace zentary {

ScreenGrid ReadScreenFile(FileSystem& files, const std::string& name) {
  InputFile file(files, name);
  AnsiInterpreter interpreter;
  char block[64 * 1024];
  while (std::size_t got = file.Read(block, sizeof block)) {
    interpreter.Feed(std::string_view(block, got));
    if (interpreter.screen().rowsLeftOut) break;  // the rest would be left out anyway
  }
  file.Close();
  return interpreter.screen();
}

ScreenGrid ReadScreenFile(Services& services, const std::string& name) {
  ScreenGrid screen = ReadScreenFile(services.files, name);
  if (screen.rowsLeftOut) {
    services.console.WriteError("zentview: " + name + " has more than " +
                                std::to_string(kMaxScreenRows) + " rows; the rest is left out\n");
  }
  return screen;
}

std::string BaseName(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace zentary
