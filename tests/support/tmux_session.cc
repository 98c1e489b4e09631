/*
 * Cuts one row out of captured text by stepping over line feeds.
 */
#include "support/tmux_session.h"

namespace zentary::testing {

std::string Row(const std::string& screen, int row) {
  std::size_t start = 0;
  for (int i = 1; i < row && start != std::string::npos; ++i) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  // Without a closing line feed, find returns npos and the count stays large enough for substr to
  // run to the end.
  return screen.substr(start, screen.find('\n', start) - start);
}

}  // namespace zentary::testing
