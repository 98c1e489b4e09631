// zentinst as built, on an 80x25 terminal in tmux: a user found by name in the editor gets
// new calls, the save question is answered Y, and Zentary.DAT holds the change.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "shared/options.h"
#include "shared/user_table.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

#ifdef ZENTINST_PROGRAM

// Quotes a word for /bin/sh.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// The standard output of a shell command; `status` gets its exit status.
std::string Output(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int result = ::pclose(pipe);
  if (status != nullptr) *status = result;
  return out;
}

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A tmux server of its own (a unique -L socket) running one program in an 80x25 window; the
// server is killed when the test ends.
class TmuxSession {
 public:
  // The server reads a configuration of its own: no status line (the pane is the whole 80x25
  // window) and the pane kept after the program ends, so that its end can be seen.
  TmuxSession(const std::string& directory, const std::string& program)
      : socket_("zentinst-editor-" + std::to_string(::getpid())) {
    WriteFile("tmux.conf", "set -g status off\nset -g remain-on-exit on\n");
    Run("-f tmux.conf new-session -d -x 80 -y 25 -s main " +
        Quoted("cd " + Quoted(directory) + " && exec env TERM=xterm-256color " +
               Quoted(program)));
  }
  ~TmuxSession() { Run("kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  int Run(const std::string& arguments) {
    return std::system(
        ("env -u TMUX tmux -L " + socket_ + " " + arguments + " >/dev/null 2>&1").c_str());
  }
  // tmux key names (Enter, Escape, C-j) or literal text with `literal`.
  void Send(const std::string& keys, bool literal = false) {
    Run(std::string("send-keys -t main ") + (literal ? "-l " : "") + keys);
  }
  std::string Screen() { return Output("tmux -L " + socket_ + " capture-pane -p -t main"); }
  // Waits up to ten seconds for `text` to show; false if it never does.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The program's exit code once it has ended (the pane shows it dead); -1 if it never does.
  int WaitForEnd() {
    for (int i = 0; i < 200; ++i) {
      std::string state = Output("tmux -L " + socket_ + " display-message -p -t main " +
                                 Quoted("#{pane_dead} #{pane_dead_status}"));
      if (state.rfind("1 ", 0) == 0) return std::atoi(state.c_str() + 2);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

 private:
  std::string socket_;
};

UserStatRecord User(const std::string& name, std::uint16_t calls) {
  UserStatRecord user;
  user.Name = name;
  user.Calls = calls;
  user.Messages = 4;
  user.Include = true;
  return user;
}

TEST(ZentinstEditorTest, EditsAUsersCallsAndSavesThemAfterYes) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  TestServices test;
  OptionsRecord options = DefaultOptions();
  SaveOptions(test.services, options);
  UserTable users;
  users.Append(User("ALICE", 9));
  users.Append(User("JOHN SMITH", 3));
  users.Append(User("ZOE", 1));
  SaveUserTable(test.services, users, true);

  {
    TmuxSession tmux(dir.path(), ZENTINST_PROGRAM);
    ASSERT_TRUE(tmux.WaitFor("Press ENTER to continue.")) << tmux.Screen();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("Edit user records")) << tmux.Screen();
    tmux.Send("e", true);
    ASSERT_TRUE(tmux.WaitFor("Use arrow keys to select.  Then press <ENTER>.")) << tmux.Screen();
    tmux.Send("j", true);
    ASSERT_TRUE(tmux.WaitFor("Security viol.:")) << tmux.Screen();
    ASSERT_TRUE(tmux.WaitFor("JOHN SMITH")) << tmux.Screen();
    // From "Include in stats" down to "Calls:", clear it, type 321, accept with Ctrl-Enter.
    tmux.Send("Enter");
    tmux.Send("C-y");
    tmux.Send("321", true);
    ASSERT_TRUE(tmux.WaitFor("  321")) << tmux.Screen();
    tmux.Send("C-j");
    tmux.Send("PageDown");  // shows the next user by name, ZOE
    ASSERT_TRUE(tmux.WaitFor("ZOE")) << tmux.Screen();
    tmux.Send("Escape");
    ASSERT_TRUE(tmux.WaitFor("Use arrow keys to select.")) << tmux.Screen();
    tmux.Send("Escape");
    ASSERT_TRUE(tmux.WaitFor("Is it OK to make changes to the disk file?  [N]")) << tmux.Screen();
    tmux.Send("y", true);
    ASSERT_TRUE(tmux.WaitFor("Quit program")) << tmux.Screen();
    tmux.Send("q", true);
    ASSERT_TRUE(tmux.WaitFor("Are you ready to quit?")) << tmux.Screen();
    tmux.Send("y", true);
    ASSERT_EQ(tmux.WaitForEnd(), 0) << tmux.Screen();
  }

  UserTable saved;
  LoadUserTable(test.services, saved);
  ASSERT_EQ(saved.UserCount(), 3);
  EXPECT_EQ(saved[1].Name, "JOHN SMITH          ");
  EXPECT_EQ(saved[1].Calls, 321);
  EXPECT_EQ(saved[1].Messages, 4);
  EXPECT_EQ(saved[2].Name, "ALICE               ");
  EXPECT_EQ(saved[3].Name, "ZOE                 ");
}

#endif  // ZENTINST_PROGRAM

}  // namespace
}  // namespace zentary::testing
