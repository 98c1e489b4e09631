// No tmux on Windows: the tests that drive a terminal skip themselves there.

#include <stdexcept>

#include "support/tmux_session.h"

namespace zentary::testing {

bool HaveTmux() { return false; }

TmuxSession::TmuxSession(const std::string&, const std::string&, int, int) {
  throw std::logic_error("no tmux on Windows");
}
TmuxSession::~TmuxSession() = default;
void TmuxSession::Keys(const std::string&) {}
void TmuxSession::Type(const std::string&) {}
void TmuxSession::Bytes(const std::string&) {}
std::string TmuxSession::Screen(bool) { return {}; }
bool TmuxSession::WaitFor(const std::string&, int) { return false; }
int TmuxSession::ExitCode(int) { return -1; }

}  // namespace zentary::testing
