// zentinst driven in a real terminal: tmux at 80x25 with TERM=xterm-256color, keys sent as a
// terminal sends them, the screen read with capture-pane.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "shared/options.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// One tmux server of its own, on a socket inside the test's scratch directory, killed when
// the test ends (the directory goes with the socket).
class Tmux {
 public:
  explicit Tmux(const std::string& directory)
      : directory_(directory), socket_(directory + "/tmux.socket") {}
  ~Tmux() { std::system((Base() + " kill-server >/dev/null 2>&1").c_str()); }

  // Runs zentinst in the directory; its exit code lands in the file "exit-code" and the
  // pane stays open afterwards so that what the program left on the terminal can be read.
  bool Start() {
    WriteFile(directory_ + "/run-zentinst.sh",
              "cd '" + directory_ + "'\nTERM=xterm-256color '" + ZENTINST_PROGRAM +
                  "'\necho $? > exit-code\nsleep 120\n");
    std::string command = "env -u TMUX " + Base() + " new-session -d -x 80 -y 25 'sh " +
                          directory_ + "/run-zentinst.sh'";
    return std::system(command.c_str()) == 0;
  }
  std::string Screen() { return Capture(Base() + " capture-pane -p -t 0 2>/dev/null"); }
  // Waits (at most ten seconds) until the screen shows `text`.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "not shown: " << text << "\n" << Screen();
    return false;
  }
  // Sends tmux key names ("Enter", "Down", "C-j") or, with literal, the text as typed.
  void Keys(const std::string& keys, bool literal = false) {
    std::system((Base() + " send-keys -t 0 " + (literal ? "-l '" + keys + "'" : keys)).c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Sends raw bytes given in hexadecimal ("1b 5b ..."), as a terminal writes them.
  void Bytes(const std::string& hex) {
    std::system((Base() + " send-keys -t 0 -H " + hex).c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Waits (at most ten seconds) for the program's exit code.
  int ExitCode() {
    for (int i = 0; i < 200; ++i) {
      if (FileExists(directory_ + "/exit-code")) {
        std::string code = ReadFile(directory_ + "/exit-code");
        if (!code.empty() && code.back() == '\n') return std::atoi(code.c_str());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

 private:
  std::string Base() const { return "tmux -S '" + socket_ + "' -f /dev/null"; }
  std::string directory_;
  std::string socket_;
};

// xterm's Ctrl-Enter under modifyOtherKeys: CSI 27;5;13~.
constexpr const char* kCtrlEnterXterm = "1b 5b 32 37 3b 35 3b 31 33 7e";

std::string Line(const std::string& file, int number) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = file.find("\r\n", start) + 2;
  return file.substr(start, file.find("\r\n", start) - start);
}

TEST(ZentinstTerminalTest, EditsTheBoardNameAndSavesWithCtrlEnter) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  Tmux tmux(dir.path());
  ASSERT_TRUE(tmux.Start());
  ASSERT_TRUE(tmux.WaitFor("Press ENTER to continue."));
  EXPECT_NE(tmux.Screen().find("Zentary - Zentary lists, version 2.5"), std::string::npos);
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Main menu"));
  std::string menu = tmux.Screen();
  EXPECT_NE(menu.find("║ Purge deleted users from Zentary data file ║"), std::string::npos);
  EXPECT_NE(menu.find("╔════"), std::string::npos);
  tmux.Keys("Down");
  tmux.Keys("Down");
  tmux.Keys("Up");
  tmux.Keys("Up");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("FULL path for ACTIVITY LOG"));
  tmux.Keys("Sunny Side BBS", true);
  ASSERT_TRUE(tmux.WaitFor("Sunny Side BBS"));
  tmux.Bytes(kCtrlEnterXterm);
  ASSERT_TRUE(tmux.WaitFor("Main menu"));
  tmux.Keys("q");
  ASSERT_TRUE(tmux.WaitFor("Are you ready to quit?  [Y]"));
  tmux.Keys("Enter");
  EXPECT_EQ(tmux.ExitCode(), 0);
  // The terminal is back to its own screen, with the title left on it.
  EXPECT_TRUE(tmux.WaitFor("Zentary - Zentary lists, version 2.5"));
  EXPECT_EQ(tmux.Screen().find("Main menu"), std::string::npos);

  std::string file = ReadFile("Zentary.OPT");
  EXPECT_EQ(Line(file, 1), "250");
  EXPECT_EQ(Line(file, 2), "Sunny Side BBS");
  OptionsRecord expected = DefaultOptions();
  expected.Version = 250;
  expected.BoardName = "Sunny Side BBS";
  EXPECT_EQ(file, FormatOptionsFile(expected));
}

TEST(ZentinstTerminalTest, PageDownKeepsTheEditInMemoryAndTheColourSaveWritesIt) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  OptionsRecord old = DefaultOptions();
  old.Version = 250;
  old.BoardName = "Old";
  WriteFile("Zentary.OPT", FormatOptionsFile(old));
  Tmux tmux(dir.path());
  ASSERT_TRUE(tmux.Start());
  ASSERT_TRUE(tmux.WaitFor("Press ENTER to continue."));
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Main menu"));
  tmux.Keys("g");
  ASSERT_TRUE(tmux.WaitFor("Board name"));
  tmux.Keys("X");
  tmux.Keys("NPage");  // leaves without a save
  ASSERT_TRUE(tmux.WaitFor("Main menu"));
  EXPECT_EQ(ReadFile("Zentary.OPT"), FormatOptionsFile(old));
  tmux.Keys("a");
  ASSERT_TRUE(tmux.WaitFor("B - Background"));
  EXPECT_NE(tmux.Screen().find("╚═══════════════════════════════════╧"), std::string::npos);
  tmux.Keys("b");
  tmux.Keys("S");
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Main menu"));
  // F10 stands in for Ctrl-Enter.
  tmux.Keys("t");
  ASSERT_TRUE(tmux.WaitFor("Triple list 3 categories"));
  tmux.Keys("F10");
  ASSERT_TRUE(tmux.WaitFor("Main menu"));
  tmux.Keys("q");
  ASSERT_TRUE(tmux.WaitFor("Are you ready to quit?"));
  tmux.Keys("y");
  EXPECT_EQ(tmux.ExitCode(), 0);
  OptionsRecord expected = old;
  expected.BoardName = "XOld";
  expected.Background = 2;
  EXPECT_EQ(ReadFile("Zentary.OPT"), FormatOptionsFile(expected));
}

TEST(ZentinstTerminalTest, RunErrorRestoresTheTerminalAndReportsTheNumber) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", "My Board\r\n");  // a release 2.0 file: no version number
  Tmux tmux(dir.path());
  ASSERT_TRUE(tmux.Start());
  ASSERT_TRUE(tmux.WaitFor("Press ENTER to continue."));
  tmux.Keys("Enter");
  EXPECT_EQ(tmux.ExitCode(), 106);
  EXPECT_TRUE(tmux.WaitFor("Runtime error 106"));
  EXPECT_EQ(tmux.Screen().find("Press ENTER"), std::string::npos);
  EXPECT_EQ(ReadFile("Zentary.OPT"), "My Board\r\n");
}

TEST(ZentinstTerminalTest, CtrlCEndsTheProgramAndGivesTheTerminalBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  Tmux tmux(dir.path());
  ASSERT_TRUE(tmux.Start());
  ASSERT_TRUE(tmux.WaitFor("Press ENTER to continue."));
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Main menu"));
  tmux.Keys("C-c");
  EXPECT_EQ(tmux.ExitCode(), 255);
  EXPECT_EQ(tmux.Screen().find("Main menu"), std::string::npos);
  EXPECT_FALSE(FileExists("Zentary.OPT"));
}

TEST(ZentinstArgumentsTest, HelpAndVersionNeedNoTerminal) {
  ScratchDirectory dir;
  ProgramResult version = RunProgram(ZENTINST_PROGRAM, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "zentinst version 2.5\n");
  ProgramResult help = RunProgram(ZENTINST_PROGRAM, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: zentinst"), std::string::npos);
  EXPECT_EQ(RunProgram(ZENTINST_PROGRAM, {"x"}).exitCode, 2);
  // Without a terminal it says so instead of drawing.
  ProgramResult none = RunProgram(ZENTINST_PROGRAM);
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.err.find("terminal"), std::string::npos);
  EXPECT_EQ(ListDirectory(), "");
}

}  // namespace
}  // namespace zentary::testing
