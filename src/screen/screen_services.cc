/*
 * Console text reaches the screen in runs cut at each LF, with CR LF written in its place.
 */
#include "screen/screen_services.h"

namespace zentary {

void ScreenConsole::Write(std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      screen_.Write(text.substr(start, i - start));
      screen_.Write("\r\n");
      start = i + 1;
    }
  }
  screen_.Write(text.substr(start));
}

}  // namespace zentary
