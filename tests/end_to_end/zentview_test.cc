// zentview as the sysop runs it, over the lists zentary writes for the sample board.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/rendered_output.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/tmux_session.h"
#include "text/cp437.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// Standard error into a file is in the system's form (CR LF on Windows): compared as lines.
std::string Lines(std::string text) {
  // Drops each CR wherever it stands, so the expected texts below can be written with plain "\n"
  // on every system.
  std::erase(text, '\r');
  return text;
}

// The sample board compiled by zentary in the scratch directory.
void CompileSampleBoard() {
  // copy_file throws when the target exists, so this may run only once in a scratch directory,
  // before anything else has put files of these names there.
  for (const char* name : {"ACTIVITY.LOG", "USERFILE.DAT"}) {
    fs::copy_file(fs::path(ZENTARY_SOURCE_DIR) / "examples/sample-board" / name, name);
  }
  // A failed ASSERT returns from this helper only; the calling test goes on, and its own checks
  // then fail as well.
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM).exitCode, 0);
  ASSERT_TRUE(FileExists("ZentyCAL.SCR"));
}

// None of the refused lines may leave a trace: the directory starts empty, no board is compiled in
// it, and it must still be empty at the end although some lines name an output such as x.html or
// out.
TEST(ZentviewTest, HelpVersionAndArgumentsItDoesNotTake) {
  ScratchDirectory dir;
  ProgramResult help = RunProgram(ZENTVIEW_PROGRAM, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("zentview --site DIR"), std::string::npos);
  EXPECT_EQ(RunProgram(ZENTVIEW_PROGRAM, {"-h"}).out, help.out);
  EXPECT_EQ(RunProgram(ZENTVIEW_PROGRAM, {"--version"}).out, "zentview version 2.5\n");
  // A.SCR does not exist here, and a missing file ends with code 2 as well. The "zentview: " at
  // the start of the message is what shows that the arguments were refused before any file was
  // looked for, since a missing file is reported as "Runtime error 2".
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"--bogus", "A.SCR"},
      {"--html", "A.SCR", "B.SCR"},
      {"-o", "x.html", "A.SCR"},
      {"--site", "out", "A.SCR"},
      {"--options", "Zentary.OPT", "A.SCR"},
      {"--html", "A.SCR", "--site", "out"},
      {"--html", "A.SCR", "-o"},
      {"--json", "A.SCR"},
      {"--json", "--site", "out"},
      {"--html", "A.SCR", "--json"},
      {"--color=sometimes", "A.SCR"},
  };
  for (const auto& arguments : refused) {
    ProgramResult result = RunProgram(ZENTVIEW_PROGRAM, arguments);
    EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(arguments);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("zentview: ")) << result.err;
  }
  EXPECT_EQ(ListDirectory(), "");
}

TEST(ZentviewTest, ShowsListsInUtf8AndTheirColoursAndLeavesTheTerminalReset) {
  ScratchDirectory dir;
  CompileSampleBoard();
  // Into a pipe the text comes without colours by default, and the screen clear stays out
  // even with --clear and --color=always. It is console text (on Windows in the OEM code page
  // with CR LF, read back here).
  const std::string plainText = Cp437ToUtf8(WithLineFeeds(ReadFile("ZentyCAL.ASC")));
  ProgramResult plain = RunProgram(ZENTVIEW_PROGRAM, {"ZentyCAL.ASC"});
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_EQ(plain.out, plainText);
  // The .SCR list holds colour sequences and a screen clear; piped, it must give the same bytes as
  // the .ASC list, so both are filtered out and not only the clear.
  EXPECT_EQ(RunProgram(ZENTVIEW_PROGRAM, {"--clear", "ZentyCAL.SCR"}).out, plainText);

  ProgramResult colour =
      RunProgram(ZENTVIEW_PROGRAM, {"--color=always", "--clear", "ZentyCAL.SCR", "ZentyTR1.SCR"});
  EXPECT_EQ(colour.exitCode, 0);
  // The clear depends on the output being a terminal, not on the colours: --color=always brings
  // the colours into the pipe, but --clear still has no effect there.
  EXPECT_EQ(colour.out.find("\x1b[2J"), std::string::npos);
  EXPECT_TRUE(colour.out.starts_with("\x1b[0;96;44m\xE2\x95\x94"));  // bright cyan on blue, ╔
  EXPECT_NE(colour.out.find("TOP CALLERS"), std::string::npos);
  // Two lists were shown in one run; the reset has to be the last thing written, or the sysop's
  // prompt would take on the colours of the second.
  EXPECT_TRUE(colour.out.ends_with("\x1b[0m"));

  // An explicit --color=always wins over NO_COLOR. The .ASC list has no colours of its own, so the
  // closing reset after the unchanged text is the one sign that colours are on.
  RunOptions noColor;
  noColor.arguments = {"--color=always", "ZentyCAL.ASC"};
  noColor.environment = {"NO_COLOR=1"};
  EXPECT_EQ(RunProgram(ZENTVIEW_PROGRAM, noColor).out, plainText + "\x1b[0m");

  // The files are shown in the order given: the first is already out in full when the second turns
  // out to be missing, and the error goes to standard error without touching that text.
  ProgramResult missing = RunProgram(ZENTVIEW_PROGRAM, {"ZentyCAL.ASC", "NOTHERE.SCR"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.out, plainText);
  EXPECT_EQ(Lines(missing.err), "Runtime error 2: file not found: NOTHERE.SCR\n");
}

// One RunOptions serves all the runs here, so input and arguments stay as last set: the title
// check still runs with --html, and the last one has to set "-" again.
TEST(ZentviewTest, AHyphenReadsStandardInputAsAFilterDoes) {
  ScratchDirectory dir;
  CompileSampleBoard();
  RunOptions piped;
  piped.input = ReadFile("ZentyCAL.SCR");
  piped.arguments = {"-"};
  const ProgramResult shown = RunProgram(ZENTVIEW_PROGRAM, piped);
  EXPECT_EQ(shown.exitCode, 0);
  // Compares the raw bytes, so a line end changed on the way in or out would show.
  EXPECT_EQ(shown.bytes, RunProgram(ZENTVIEW_PROGRAM, {"ZentyCAL.SCR"}).bytes);
  EXPECT_EQ(shown.err, "");
  piped.arguments = {"--html", "-"};
  EXPECT_EQ(RunProgram(ZENTVIEW_PROGRAM, piped).bytes,
            RunProgram(ZENTVIEW_PROGRAM, {"--html", "ZentyCAL.SCR"}).bytes);
  // A text without a title line is titled by where it came from.
  piped.input = "plain\r\n";
  EXPECT_NE(RunProgram(ZENTVIEW_PROGRAM, piped).bytes.find("<title>standard input</title>"),
            std::string::npos);
  // Empty input is a valid, empty text: no error, and not even a reset sequence comes out.
  piped.input.clear();
  piped.arguments = {"-"};
  const ProgramResult empty = RunProgram(ZENTVIEW_PROGRAM, piped);
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_EQ(empty.bytes, "");
}

TEST(ZentviewTest, AnOutputThatTakesNoWriteEndsWithError101OnStandardError) {
  ScratchDirectory dir;
  CompileSampleBoard();
  // Each entry is a program and its one argument. Short and long outputs are both covered, as a
  // short text may sit in a buffer until the program ends, and its failed write must still set the
  // exit code.
  const std::vector<std::vector<std::string>> runs = {
      {ZENTVIEW_PROGRAM, "--version"},
      {ZENTVIEW_PROGRAM, "--json"},
      {ZENTARY_PROGRAM, "--version"},
      {ZENTARY_PROGRAM, "--lists"},
  };
  for (const std::vector<std::string>& run : runs) {
    SCOPED_TRACE(run[0] + " " + run[1]);
    RunOptions closed;
    closed.arguments = {run[1]};
    closed.outputClosed = true;
    const ProgramResult result = RunProgram(run[0], closed);
    EXPECT_EQ(result.exitCode, 101);
    EXPECT_EQ(Lines(result.err), "Runtime error 101: disk write error: standard output\n");
  }
}

TEST(ZentviewTest, OnATerminalClearOnlyWithTheFlagAndTheColoursGoneAfterwards) {
  if (!HaveTmux()) GTEST_SKIP() << "needs tmux";
  ScratchDirectory dir;
  CompileSampleBoard();
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "--clear" : "no --clear");
    // The script puts one line on the screen before the view and one after it: the first shows
    // whether the screen was cleared, the second which colours are left behind.
    WriteFile("view.sh", std::string("printf 'EARLIER TEXT\\n'\n") + ZENTVIEW_PROGRAM +
                             (clear ? " --clear" : "") + " ZentyTR1.SCR\nprintf AFTER\n");
    fs::permissions("view.sh", fs::perms::owner_all);
    TmuxSession session(dir.path(), dir.path() + "/view.sh");
    ASSERT_EQ(session.ExitCode(), 0);
    ASSERT_TRUE(session.WaitFor("AFTER"));
    const std::string screen = session.Screen();
    // One check for both rounds: with --clear the earlier text must be gone, without it the text
    // must still be there.
    EXPECT_EQ(screen.find("EARLIER TEXT") == std::string::npos, clear) << screen;
    if (clear) {
      EXPECT_TRUE(screen.starts_with("\xE2\x95\x94")) << screen;  // ╔ at the top
    }
    EXPECT_NE(screen.find("TOP CALLERS"), std::string::npos);
    // On a terminal the list has its colours by default, and the text after the view is in
    // the terminal's own colours.
    const std::string coloured = session.Screen(true);
    EXPECT_NE(coloured.find("\x1b["), std::string::npos) << coloured;
    // The last AFTER is the one the script printed; the search then goes backwards from it to the
    // nearest escape sequence, the one that decides its colours.
    const std::size_t after = coloured.rfind("AFTER");
    const std::size_t lastSequence = coloured.rfind("\x1b[", after);
    // tmux writes its own sequences for the screen it holds, so several forms are accepted: no
    // sequence at all, a full reset as "[0m" or "[m", or a return to the default foreground (39)
    // or background (49).
    EXPECT_TRUE(lastSequence == std::string::npos ||
                coloured.compare(lastSequence, 4, "\x1b[0m") == 0 ||
                coloured.compare(lastSequence, 3, "\x1b[m") == 0 ||
                coloured.compare(lastSequence, 5, "\x1b[39m") == 0 ||
                coloured.compare(lastSequence, 5, "\x1b[49m") == 0)
        << ::testing::PrintToString(
               coloured.substr(lastSequence == std::string::npos ? 0 : lastSequence));
  }
}

TEST(ZentviewTest, HtmlPageAndSiteReplaceTheirFilesSafely) {
  ScratchDirectory dir;
  CompileSampleBoard();
  ProgramResult html = RunProgram(ZENTVIEW_PROGRAM, {"--html", "ZentyCAL.SCR", "-o", "cal.html"});
  EXPECT_EQ(html.exitCode, 0);
  EXPECT_EQ(html.out, "");
  EXPECT_TRUE(ReadFile("cal.html").starts_with("<!DOCTYPE html>"));
  EXPECT_EQ(RunProgram(ZENTVIEW_PROGRAM, {"--html", "ZentyCAL.SCR"}).bytes, ReadFile("cal.html"));

  // The sample board has no options file: the site has zentary's default lists.
  fs::create_directory("site");
  ProgramResult site = RunProgram(ZENTVIEW_PROGRAM, {"--site", "site"});
  EXPECT_EQ(site.exitCode, 0);
  EXPECT_EQ(site.out, "");
  // The site's page is the same page with its way back to the index.
  std::string withLink = ReadFile("cal.html");
  withLink.replace(withLink.find("<body>\n") + 7, 0,
                   "<nav><a href=\"index.html\">All bulletins</a></nav>\n");
  EXPECT_EQ(ReadFile("site/ZentyCAL.html"), withLink);
  // 13 pages, the index, stats.json, the site's lock and its record of the board.
  EXPECT_EQ(std::distance(fs::directory_iterator("site"), fs::directory_iterator()), 18);

  ProgramResult named = RunProgram(ZENTVIEW_PROGRAM, {"--site", "site", "--options", "X.OPT"});
  EXPECT_EQ(named.exitCode, 2);
  EXPECT_EQ(Lines(named.err), "Runtime error 2: file not found: X.OPT\n");
  EXPECT_EQ(named.out, "");

  if (!CanRunAsNobody()) GTEST_SKIP() << "needs root to run as another user";
  // A site directory the web server's user may not write: the old pages stay as they were.
  const std::string index = ReadFile("site/index.html");
  fs::permissions(".", fs::perms::all);
  fs::permissions("site", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  RunOptions asNobody;
  asNobody.arguments = {"--site", "site"};
  asNobody.asNobody = true;
  ProgramResult refused = RunProgram(ZENTVIEW_PROGRAM, asNobody);
  EXPECT_EQ(refused.exitCode, 5);
  EXPECT_EQ(Lines(refused.err), "Runtime error 5: access denied: site/ZentyCAL.html\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(ReadFile("site/index.html"), index);
  EXPECT_EQ(std::distance(fs::directory_iterator("site"), fs::directory_iterator()), 18);
}

// Both outputs are made from the same unchanged board, so stats.json and --json must agree to the
// byte.
TEST(ZentviewTest, JsonOnStandardOutputIsTheSitesStatsAndAnUnreadableDataFileIsNoData) {
  ScratchDirectory dir;
  CompileSampleBoard();
  fs::create_directory("site");
  ASSERT_EQ(RunProgram(ZENTVIEW_PROGRAM, {"--site", "site"}).exitCode, 0);
  ProgramResult json = RunProgram(ZENTVIEW_PROGRAM, {"--json"});
  EXPECT_EQ(json.exitCode, 0);
  // UTF-8 on every system, into a pipe too.
  EXPECT_EQ(json.bytes, ReadFile("site/stats.json"));
  EXPECT_TRUE(json.bytes.starts_with("{\n  \"format\": 1,\n")) << json.bytes;
  EXPECT_NE(json.bytes.find("{\"name\": \"SUSAN WRIGHT\""), std::string::npos);
  // This directory has no Zentary.OPT, so the run fails with code 2, where --json alone succeeded
  // without one.
  EXPECT_EQ(RunProgram(ZENTVIEW_PROGRAM, {"--json", "--options", "Zentary.OPT"}).exitCode, 2);

  if (!CanRunAsNobody()) GTEST_SKIP() << "needs root to run as another user";
  fs::permissions(".", fs::perms::all);
  // Only the owner may read the data file now. The other user can enter the directory and see that
  // the file exists, but cannot open it.
  fs::permissions("Zentary.DAT", fs::perms::owner_read | fs::perms::owner_write);
  RunOptions asNobody;
  asNobody.arguments = {"--json"};
  asNobody.asNobody = true;
  ProgramResult unreadable = RunProgram(ZENTVIEW_PROGRAM, asNobody);
  EXPECT_EQ(unreadable.exitCode, 0) << unreadable.out;
  // An unreadable data file gives a complete document with no last run and an empty user list, not
  // an error.
  EXPECT_NE(unreadable.out.find("\"last_run\": null,"), std::string::npos) << unreadable.out;
  EXPECT_NE(unreadable.out.find("\"users\": []"), std::string::npos);
}

}  // namespace
}  // namespace zentary::testing
