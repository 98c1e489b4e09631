// zentcvt20 as built, on a real terminal: driven in tmux (80x25, xterm-256color), answering
// each question, then zentcvt23 and zentary on what it wrote. Skipped when tmux is absent.

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/tmux_session.h"

namespace zentary::testing {
namespace {

const char kOptions15[] =
    "THE BOARD\r\n\r\nOUT\r\n"
    "ZentaCAL.ASC   25     4\r\nZentaMES.ASC   30     3\r\nZentaUPL.ASC   30    20\r\n"
    "ZentaDNL.ASC   30    -5\r\nZentaDOR.ASC   30     2\r\nZentaDRP.ASC   30    -2\r\n"
    "ZentaSEC.ASC   30    -4\r\nZentaNEW.ASC   55     0\r\nZentaTOP.ASC   30     0\r\n"
    "ZentaBOT.ASC   30     0\r\nZentaALL.ASC 1000     0\r\n"
    "ZentaTR1.ASC   15  0  2  3\r\nZentaTR2.ASC   15  1  4  8\r\nZentaTR3.ASC   15  5  6  9\r\n"
    "17\r\n0\r\n0\r\n0\r\n0\r\n";

// One call as the activity log holds it, from the separator line to the logoff, with CR LF line
// ends.
std::string Call(const std::string& name, int userNumber) {
  return "--------------------\r\n 14:02 " + name + " [2] 2400 BAUD\r\n Prompted user number  " +
         std::to_string(userNumber) + ".\r\n Logged off normally\r\n";
}

// A data record of release 1.x with a blank-filled name and the include byte set.
std::string Record(const std::string& name, int userNumber, int calls) {
  // 61 zero bytes, so every field not set below reads as zero. The name may have at most 20
  // characters: a longer one makes the blank count wrap around and the string constructor throw.
  std::string record(61, '\0');
  record[0] = 20;
  record.replace(1, 20, name + std::string(20 - name.size(), ' '));
  // Only one byte of each number is set, so the tests keep to small values such as 17 and 9.
  record[21] = static_cast<char>(userNumber);
  record[23] = static_cast<char>(calls);
  record[37] = 1;
  return record;
}

struct Installation {
  // Declared first, so the directory exists before the constructor body writes its files by
  // relative path.
  ScratchDirectory dir;
  std::string data = Record("ANNIE", 17, 9) + Record("BOBBY", 3, 8);
  std::string log = Call("ANNIE", 17) + Call("BOBBY", 3);
  explicit Installation(const std::string& options = kOptions15) {
    std::filesystem::create_directory("OUT");
    WriteFile("Zentary.OPT", options);
    WriteFile("Zentary.DAT", data);
    WriteFile("ACTIVITY.LOG", log);
  }
};

TEST(Zentcvt20EndToEndTest, YesToBothThenZentcvt23ThenZentaryCountsOnlyNewCalls) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Installation old;
  {
    // The inner block ends the terminal session before the later programs run in the same
    // directory.
    TmuxSession cvt(old.dir.path(), ZENTCVT20_PROGRAM);
    ASSERT_TRUE(cvt.WaitFor("OK to convert options file ?  [N]")) << cvt.Screen();
    std::string screen = cvt.Screen();
    EXPECT_EQ(Row(screen, 1), "ZentaryCVT 2.04");
    EXPECT_EQ(Row(screen, 18), "the data is converted!");
    EXPECT_EQ(Row(screen, 22), "OK to convert options file ?  [N]");
    // The second question's row stays blank until the first is answered.
    EXPECT_EQ(Row(screen, 24), "");
    // Yellow on black: bright yellow text, as the terminal shows attribute 14.
    EXPECT_THAT(Row(cvt.Screen(true), 22), ::testing::HasSubstr("\x1b[93mOK to convert"));
    cvt.Keys("y");
    ASSERT_TRUE(cvt.WaitFor("OK to convert data file? [N]")) << cvt.Screen();
    EXPECT_EQ(Row(cvt.Screen(), 24), "OK to convert data file? [N]");
    cvt.Keys("Y");
    EXPECT_EQ(cvt.ExitCode(), 0) << cvt.Screen();
  }
  // The converter saves the log's length, which lets zentary later skip the calls already counted.
  EXPECT_EQ(ReadFile("Zentary.SIZ"), std::to_string(old.log.size()) + "\r\n");
  EXPECT_THAT(ReadFile("Zentary.OPT"),
              ::testing::StartsWith("THE BOARD\r\n\r\nOUT\\\r\nZentaCAL.ASC N 2    25      4\r\n"));
  std::string data = ReadFile("Zentary.DAT");
  // Two records of 61 bytes, so BOBBY's include byte is at 61 + 37 = 98.
  ASSERT_EQ(data.size(), 122u);
  EXPECT_EQ(data[37], 0);  // ANNIE, user 17, was excluded
  EXPECT_EQ(data[61 + 37], 1);

  // zentcvt23 gets its Enter through standard input and needs no terminal session.
  RunOptions enter;
  enter.input = "\n";
  ProgramResult cvt23 = RunProgram(ZENTCVT23_PROGRAM, enter);
  EXPECT_EQ(cvt23.exitCode, 0) << cvt23.out;
  EXPECT_EQ(ReadFile("Zentary.OPT").substr(0, 5), "230\r\n");

  // The old log stays as the unchanged beginning, so the saved size points exactly at the first
  // new call.
  WriteFile("ACTIVITY.LOG", old.log + Call("BOBBY", 3) + Call("BOBBY", 3));
  ProgramResult zentary = RunProgram(ZENTARY_PROGRAM);
  EXPECT_EQ(zentary.exitCode, 0) << zentary.out;
  EXPECT_THAT(zentary.out, ::testing::Not(::testing::HasSubstr("Old option file format")));
  data = ReadFile("Zentary.DAT");
  // With 8 + 2 = 10 calls BOBBY now stands before ANNIE's 9. Had the old log been counted again,
  // he would have 11.
  EXPECT_EQ(data.substr(1, 5), "BOBBY");
  EXPECT_EQ(data[23], 10);  // 8 calls of release 1.x and the 2 new ones, no more
  EXPECT_TRUE(FileExists("OUT/ZentaCAL.ASC"));
  EXPECT_THAT(ReadFile("OUT/ZentaCAL.ASC"), ::testing::HasSubstr("BOBBY"));
}

TEST(Zentcvt20EndToEndTest, EnterAndNoChangeNothing) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Installation old;
  TmuxSession cvt(old.dir.path(), ZENTCVT20_PROGRAM);
  ASSERT_TRUE(cvt.WaitFor("OK to convert options file ?  [N]")) << cvt.Screen();
  cvt.Keys("x Enter");  // x is ignored; Enter takes the default
  ASSERT_TRUE(cvt.WaitFor("OK to convert data file? [N]")) << cvt.Screen();
  cvt.Keys("n");
  EXPECT_EQ(cvt.ExitCode(), 0);
  EXPECT_EQ(ReadFile("Zentary.OPT"), kOptions15);
  EXPECT_EQ(ReadFile("Zentary.DAT"), old.data);
  // Declining both questions leaves neither a size file nor a lock file.
  EXPECT_EQ(ListDirectory(), "ACTIVITY.LOG OUT Zentary.DAT Zentary.OPT");
}

TEST(Zentcvt20EndToEndTest, BadOptionsEndWithTheRunTimeErrorOnTheRestoredTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  std::string bad = kOptions15;
  // Both strings have 9 characters, so the columns of the line stay in place and only the category
  // is wrong.
  bad.replace(bad.find("  1  4  8"), 9, "  1 11  8");  // a category beyond the all-users list
  Installation old(bad);
  TmuxSession cvt(old.dir.path(), ZENTCVT20_PROGRAM);
  ASSERT_TRUE(cvt.WaitFor("OK to convert options file ?  [N]")) << cvt.Screen();
  cvt.Keys("y");
  EXPECT_EQ(cvt.ExitCode(), 201);
  // Looked for after the program has ended, so the message must be on the terminal's normal
  // screen, where the questions are gone.
  ASSERT_TRUE(
      cvt.WaitFor("Runtime error 201: range check error: Zentary.OPT, line 16: category 11"))
      << cvt.Screen();
  EXPECT_THAT(cvt.Screen(), ::testing::Not(::testing::HasSubstr("OK to convert")));
  EXPECT_EQ(ReadFile("Zentary.OPT"), bad);
  EXPECT_EQ(ReadFile("Zentary.DAT"), old.data);
  // The lock file stays behind, but no size file is written, as the conversion stopped before
  // changing anything.
  EXPECT_EQ(ListDirectory(), "ACTIVITY.LOG OUT Zentary.DAT Zentary.LCK Zentary.OPT");
}

TEST(Zentcvt20EndToEndTest, HelpAndVersionNeedNoTerminal) {
  ScratchDirectory dir;
  ProgramResult help = RunProgram(ZENTCVT20_PROGRAM, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.out, ::testing::HasSubstr("Usage: zentcvt20"));
  ProgramResult version = RunProgram(ZENTCVT20_PROGRAM, {"--version"});
  EXPECT_EQ(version.out, "zentcvt20 version 2.5\n");
  ProgramResult stray = RunProgram(ZENTCVT20_PROGRAM, {"-y"});
  EXPECT_EQ(stray.exitCode, 2);
  // Not even a lock file appears, so arguments are handled before any file is created.
  EXPECT_EQ(ListDirectory(), "");
}

}  // namespace
}  // namespace zentary::testing
