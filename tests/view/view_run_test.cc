// zentview's run in-process: when the text gets its colours, and what a file too long keeps.

#include "view/view_run.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fixed_environment.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

// A colour list's first two rows, as the list writers start them.
constexpr const char* kColourFile =
    "\x1b[2J\x1b[0;44m\x1b[1;36m\xC9\xCD\xBB\r\n\xBA Top \xBA\r\n\x1b[0m";
constexpr const char* kPlainText = "╔═╗\n║ Top ║\n";  // in UTF-8

struct ViewOutcome {
  int exitCode = -1;
  std::string out;
  std::string errors;
  int clears = 0;
};

// zentview run in-process on a terminal or not, with NO_COLOR set to `noColor` (nullptr: not
// set) and no other variable.
ViewOutcome RunZentview(std::vector<const char*> arguments, bool terminal,
                        const char* noColor = nullptr) {
  FixedEnvironment environment;
  if (noColor) environment.variables["NO_COLOR"] = noColor;
  TestServices test({.environment = &environment});
  test.console.set_terminal(terminal);
  Services& services = test.services;
  arguments.insert(arguments.begin(), "zentview");
  ViewOutcome run;
  run.exitCode = ZentviewMain(services, static_cast<int>(arguments.size()), arguments.data());
  run.out = test.console.text();
  run.errors = test.console.errors();
  run.clears = test.console.clears();
  return run;
}

TEST(ViewRunTest, ColoursOnATerminalOnlyUnlessAskedAndNotWhenNoColorIsSet) {
  ScratchDirectory dir;
  WriteFile("A.SCR", kColourFile);
  struct Case {
    const char* option;  // nullptr: none
    bool terminal;
    const char* noColor;  // nullptr: not set
    bool colours;
  };
  const Case cases[] = {
      {nullptr, true, nullptr, true},
      {nullptr, false, nullptr, false},
      {nullptr, true, "1", false},
      {nullptr, true, "", true},  // set but empty counts as not set
      {"--color=auto", true, nullptr, true},
      {"--color=auto", false, nullptr, false},
      {"--color=auto", true, "yes", false},
      {"--color=always", false, nullptr, true},
      {"--color=always", true, "1", true},  // the command line outranks the variable
      {"--color", false, "1", true},
      {"--color=never", true, nullptr, false},
      {"--color=never", false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option ? c.option : "no option") +
                 (c.terminal ? ", terminal" : ", pipe") + ", NO_COLOR " +
                 (c.noColor ? "\"" + std::string(c.noColor) + "\"" : "not set"));
    std::vector<const char*> arguments = {"--clear", "A.SCR"};
    if (c.option) arguments.insert(arguments.begin(), c.option);
    const ViewOutcome run = RunZentview(arguments, c.terminal, c.noColor);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    if (c.colours) {
      EXPECT_TRUE(run.out.starts_with("\x1b[0;96;44m\xE2\x95\x94")) << run.out;
      EXPECT_TRUE(run.out.ends_with("\x1b[0m"));
    } else {
      EXPECT_EQ(run.out, kPlainText);
    }
    // Clearing the screen is a terminal's matter, whatever the colours.
    EXPECT_EQ(run.clears, 1);
  }
}

TEST(ViewRunTest, AColourChoiceItDoesNotKnowIsRefused) {
  ScratchDirectory dir;
  WriteFile("A.SCR", kColourFile);
  for (const char* option : {"--color=", "--color=yes", "--color=Always", "--colors"}) {
    SCOPED_TRACE(option);
    const ViewOutcome run = RunZentview({option, "A.SCR"}, true);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.errors.starts_with("zentview: ")) << run.errors;
  }
  // A --color kept in an alias does not stand in the way of a page.
  const ViewOutcome html = RunZentview({"--color=never", "--html", "A.SCR"}, false);
  EXPECT_EQ(html.exitCode, 0);
  EXPECT_NE(html.out.find("class=\"f11 b1\""), std::string::npos);
}

TEST(ViewRunTest, AFileTooLongKeepsItsFirstRowsAndSaysSo) {
  ScratchDirectory dir;
  std::string bytes = kColourFile;
  for (int n = 0; n < 12000; ++n) bytes += "row " + std::to_string(n) + "\r\n";
  WriteFile("LONG.SCR", bytes);
  const std::string said = "zentview: LONG.SCR has more than 10000 rows; the rest is left out\n";

  const ViewOutcome shown = RunZentview({"--color=never", "LONG.SCR"}, false);
  EXPECT_EQ(shown.exitCode, 0);
  EXPECT_EQ(shown.errors, said);
  EXPECT_TRUE(shown.out.starts_with(kPlainText));
  EXPECT_TRUE(shown.out.ends_with("\nrow 9997\n")) << shown.out.substr(shown.out.size() - 40);

  const ViewOutcome page = RunZentview({"--html", "LONG.SCR"}, false);
  EXPECT_EQ(page.exitCode, 0);
  EXPECT_EQ(page.errors, said);
  EXPECT_NE(page.out.find("<title>Top</title>"), std::string::npos);
  EXPECT_EQ(page.out.find("row 9998"), std::string::npos);

  WriteFile("WHOLE.SCR", bytes.substr(0, bytes.find("row 9998")));
  const ViewOutcome whole = RunZentview({"WHOLE.SCR"}, false);
  EXPECT_EQ(whole.errors, "");
  EXPECT_EQ(whole.out, shown.out);
}

// Text in a control string is never the page's title, even with line ends in it.
TEST(ViewRunTest, AControlStringIsNoTitle) {
  ScratchDirectory dir;
  WriteFile("A.SCR", std::string("\x1b]0;x\r\nNOT THE TITLE\r\n\x07") + kColourFile);
  const ViewOutcome page = RunZentview({"--html", "A.SCR"}, false);
  EXPECT_EQ(page.exitCode, 0);
  EXPECT_NE(page.out.find("<title>Top</title>"), std::string::npos);
  EXPECT_EQ(page.out.find("NOT THE TITLE"), std::string::npos);
}

// A list file that a Windows editor saved with a byte order mark shows as without it, on the
// terminal and as a page; the mark's bytes later in the file are text as any other.
TEST(ViewRunTest, AByteOrderMarkAtTheStartIsSkipped) {
  ScratchDirectory dir;
  // A plain list: no screen clear would hide the mark's characters.
  const std::string list = "\xC9\xCD\xBB\r\n\xBA Top \xBA\r\n";
  WriteFile("A.SCR", list);
  WriteFile("MARKED.SCR", "\xEF\xBB\xBF" + list);
  for (bool html : {false, true}) {
    SCOPED_TRACE(html ? "page" : "view");
    std::vector<const char*> plain{"--color=never", "A.SCR"};
    std::vector<const char*> marked{"--color=never", "MARKED.SCR"};
    if (html) plain[0] = marked[0] = "--html";
    const ViewOutcome without = RunZentview(plain, false);
    const ViewOutcome with = RunZentview(marked, false);
    EXPECT_EQ(with.exitCode, 0);
    EXPECT_EQ(with.out, without.out);
  }
  EXPECT_EQ(RunZentview({"--color=never", "MARKED.SCR"}, false).out, kPlainText);
}

}  // namespace
}  // namespace zentary::testing
