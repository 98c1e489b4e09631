/*
 * KeyPressed has to take a key to see it, so pendingKey_ holds it until ReadKey hands it over.
 */
#include "screen/terminal_backend.h"

namespace zentary {

int TerminalBackend::ReadKey() {
  if (pendingKey_ < 0) return NextKey(true);
  const int key = pendingKey_;
  pendingKey_ = -1;
  return key;
}

bool TerminalBackend::KeyPressed() {
  if (pendingKey_ < 0) pendingKey_ = NextKey(false);
  return pendingKey_ >= 0;
}

}  // namespace zentary
