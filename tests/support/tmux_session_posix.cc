#include "support/tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace zentary::testing {

namespace {

// Quotes a word for /bin/sh.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The standard output of a shell command.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// Polls `done` every 50 ms until it holds or `seconds` have passed; true as soon as it holds.
template <typename Done>
bool Poll(int seconds, Done done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace

bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& directory, const std::string& program, int columns,
                         int rows) {
  static std::atomic<int> serial{0};
  socket_ = "zentary-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
  // Both files live outside `directory`, which tests list.
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  config_ = (temporary / (socket_ + ".conf")).string();
  status_ = (temporary / (socket_ + ".status")).string();
  // The configuration is read as the server starts, before the program runs: the pane is the
  // whole window from the first moment, and it is kept, untouched, should the shell
  // around the program end.
  std::ofstream(config_) << "set -g status off\nset -g remain-on-exit on\n"
                            "set -gq remain-on-exit-format ''\n";
  // The shell notes the exit code and stays, so that the program's last screen stays as it
  // left it. (tmux's own record of a dead pane's exit status is not always filled in.)
  const std::string command = "cd " + Quoted(directory) + " && env TERM=xterm-256color " +
                              Quoted(program) + "; echo $? > " + Quoted(status_) +
                              "; exec sleep 600";
  Send("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
       " -s main " + Quoted(command));
}

TmuxSession::~TmuxSession() {
  Send("kill-server");
  std::remove(config_.c_str());
  std::remove(status_.c_str());
}

std::string TmuxSession::Tmux() const {
  return "env -u TMUX tmux -L " + Quoted(socket_) + " -f " + Quoted(config_) + " ";
}

void TmuxSession::Send(const std::string& arguments) {
  std::system((Tmux() + arguments + " >/dev/null 2>&1").c_str());
}

// A short pause after each key gives the program time to read it on its own, as a typist
// would; a lone Escape is then not taken for the start of a longer sequence.
void TmuxSession::Keys(const std::string& names) {
  Send("send-keys -t main " + names);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void TmuxSession::Type(const std::string& text) {
  Send("send-keys -t main -l " + Quoted(text));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void TmuxSession::Bytes(const std::string& hex) {
  Send("send-keys -t main -H " + hex);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

std::string TmuxSession::Screen(bool attributes) {
  return Output(Tmux() + "capture-pane -p" + (attributes ? " -e" : "") + " -t main 2>/dev/null");
}

bool TmuxSession::WaitFor(const std::string& text, int seconds) {
  return Poll(seconds, [&] { return Screen().find(text) != std::string::npos; });
}

int TmuxSession::ExitCode(int seconds) {
  int code = -1;
  Poll(seconds, [&] {
    std::ifstream file(status_);
    std::string line;
    // Whole once the line end is there.
    if (!std::getline(file, line) || file.eof()) return false;
    code = std::atoi(line.c_str());
    return true;
  });
  return code;
}

}  // namespace zentary::testing
