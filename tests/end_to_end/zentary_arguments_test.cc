/*
 * Runs the built programs with command-line arguments and checks their exit codes and console
 * text. Each test works in its own scratch directory, so an empty listing at its end shows that
 * none of its runs left a file there. Help texts are measured in characters rather than bytes, and
 * the quiet run is checked against a normal run's output with the call lines filtered out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

const std::string kSampleLog =
    std::string(ZENTARY_SOURCE_DIR) + "/examples/sample-board/ACTIVITY.LOG";

// The longest line of a text, in characters of UTF-8.
std::size_t WidestLine(const std::string& text) {
  std::istringstream lines(text);
  std::size_t widest = 0;
  for (std::string line; std::getline(lines, line);) {
    std::size_t width = 0;
    // A byte of the form 10xxxxxx continues a character and adds nothing: Ö is C3 96, where C3
    // counts 1 and 96 counts 0.
    for (unsigned char c : line) width += (c & 0xC0) != 0x80;
    widest = std::max(widest, width);
  }
  return widest;
}

TEST(ZentaryArgumentsTest, HelpAndVersionTouchNoFileAndOtherArgumentsAreRefused) {
  ScratchDirectory dir;
  ProgramResult help = RunProgram(ZENTARY_PROGRAM, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: zentary"), std::string::npos);
  for (const char* flag : {"--lists", "-q, --quiet", "-h, --help", "--version"}) {
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  }
  EXPECT_EQ(RunProgram(ZENTARY_PROGRAM, {"-h"}).out, help.out);
  EXPECT_EQ(RunProgram(ZENTARY_PROGRAM, {"-q", "--help"}).out, help.out);
  ProgramResult version = RunProgram(ZENTARY_PROGRAM, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "zentary version 2.5\n");
  // "--list" is one letter short of a real switch, so a shortened name must not pass. The valid
  // "--quiet" in front shows that the message names the offending argument, not simply the first.
  for (const char* other : {"/x", "-x", "--list", "q"}) {
    ProgramResult refused = RunProgram(ZENTARY_PROGRAM, {"--quiet", other});
    EXPECT_EQ(refused.exitCode, 2) << other;
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(std::string("unexpected argument \"") + other + "\""),
              std::string::npos);
  }
  EXPECT_EQ(ListDirectory(), "");
}

TEST(ZentaryArgumentsTest, EveryProgramsHelpFitsIn80Columns) {
  ScratchDirectory dir;
  for (const char* program : {ZENTARY_PROGRAM, ZENTINST_PROGRAM, ZENTCVT20_PROGRAM,
                              ZENTCVT23_PROGRAM, ZENTVIEW_PROGRAM}) {
    SCOPED_TRACE(program);
    ProgramResult help = RunProgram(program, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_LE(WidestLine(help.out), 80u) << help.out;
    EXPECT_EQ(RunProgram(program, {"-h"}).out, help.out);
  }
  EXPECT_EQ(ListDirectory(), "");
}

TEST(ZentaryArgumentsTest, QuietLeavesOutTheLineOfEveryCallButNotTheSteps) {
  ScratchDirectory dir;
  WriteFile("ACTIVITY.LOG", ReadFile(kSampleLog));
  std::string loud = RunProgram(ZENTARY_PROGRAM).out;
  // With the marker and data file kept, the second run would find no new log text and have no
  // calls to leave out.
  std::filesystem::remove("Zentary.SIZ");
  std::filesystem::remove("Zentary.DAT");
  ProgramResult quiet = RunProgram(ZENTARY_PROGRAM, {"-q"});
  EXPECT_EQ(quiet.exitCode, 0);
  // Without both kinds of line in the normal run, the comparison below would prove nothing.
  EXPECT_NE(loud.find("\nAdding  "), std::string::npos);
  EXPECT_NE(loud.find("\nUpdating "), std::string::npos);
  // The same run without those lines: every other line stays, in its order.
  std::string expected;
  std::istringstream lines(loud);
  for (std::string line; std::getline(lines, line);) {
    // Searching backwards from position 0 matches only at the start of the line.
    if (line.rfind("Adding  ", 0) != 0 && line.rfind("Updating ", 0) != 0) expected += line + "\n";
  }
  EXPECT_EQ(quiet.out, expected);
  EXPECT_NE(quiet.out.find("Writing report files."), std::string::npos);
}

}  // namespace
}  // namespace zentary::testing
