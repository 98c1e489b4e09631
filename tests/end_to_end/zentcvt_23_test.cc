// zentcvt23 as built: its console, the wait for Enter, the version-230 file that zentary then
// reads, and a target it may not replace.

#include <sys/stat.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

// What zentcvt20 writes for a release-1.5x file of the defaults, with the output in OUT.
const char kRelease20File[] =
    "THE BOARD\r\n\r\nOUT\\\r\n"
    "ZentaCAL.ASC N 2    30      1\r\n"
    "ZentaMES.ASC N 2    30      3\r\n"
    "ZentaUPL.ASC N 2    30     20\r\n"
    "ZentaDNL.ASC N 2    30     -5\r\n"
    "ZentaDOR.ASC N 2    30      2\r\n"
    "ZentaDRP.ASC N 2    30     -2\r\n"
    "ZentaSEC.ASC N 2    30     -4\r\n"
    "ZentaNEW.ASC N 2    55      0\r\n"
    "ZentaTOP.ASC N 2    30      0\r\n"
    "ZentaBOT.ASC N 2    30      0\r\n"
    "ZentaALL.ASC N 2  1000      0\r\n"
    "ZentaTR1.ASC    15  0  2  3\r\n"
    "ZentaTR2.ASC    15  1  4  8\r\n"
    "ZentaTR3.ASC    15  5  6  9\r\n";

// The expected result of converting kRelease20File, compared byte for byte. The version number now
// stands on the first line, ahead of the board name, and the list names have lost their ".ASC",
// which appears once as a line of its own after the output path. The counts carry over except for
// ZentaNEW, where 55 becomes 40.
const char kVersion230File[] =
    "230\r\nTHE BOARD\r\n\r\nOUT\\\r\n\r\nASC\r\n\r\nN\r\n  0  0  0  0  0  0  0\r\n"
    "ZentaCAL N 2    30      1\r\n"
    "ZentaMES N 2    30      3\r\n"
    "ZentaUPL N 2    30     20\r\n"
    "ZentaDNL N 2    30     -5\r\n"
    "ZentaDOR N 2    30      2\r\n"
    "ZentaDRP N 2    30     -2\r\n"
    "ZentaSEC N 2    30     -4\r\n"
    "ZentaNEW N 2    40      0\r\n"
    "ZentaTOP N 2    30      0\r\n"
    "ZentaBOT N 2    30      0\r\n"
    "ZentaALL N 2  1000      0\r\n"
    "ZentaTR1  15  0  2  3\r\n"
    "ZentaTR2  15  1  4  8\r\n"
    "ZentaTR3  15  5  6  9\r\n";

// Works on the Zentary.OPT in the current directory, so a test must write the file first. The
// single newline in the input answers the "Press <ENTER>" prompt.
ProgramResult Convert(bool asNobody = false) {
  RunOptions options;
  options.input = "\n";
  options.asNobody = asNobody;
  return RunProgram(ZENTCVT23_PROGRAM, options);
}

TEST(Zentcvt23EndToEndTest, Release20FileConvertsAndZentaryReadsIt) {
  ScratchDirectory dir;
  std::filesystem::create_directory("OUT");
  WriteFile("Zentary.OPT", kRelease20File);
  ProgramResult result = Convert();
  EXPECT_EQ(result.exitCode, 0) << result.out;
  // 46 is the length of the expected banner with its three newlines, so the two must change
  // together.
  EXPECT_EQ(result.out.substr(0, 46), "\n\nZentary data conversion Program version 2.3\n");
  EXPECT_NE(result.out.find("Press <ENTER> to continue\n\nZentaCAL.ASC\nZentaMES.ASC\n"),
            std::string::npos);
  // The three ZentaTR lists are converted too but not named in the progress output, which ends
  // with ZentaALL.
  EXPECT_THAT(result.out, ::testing::EndsWith("ZentaALL.ASC\nConversion done.\n"));
  EXPECT_EQ(ReadFile("Zentary.OPT"), kVersion230File);
  EXPECT_EQ(ListDirectory(), "OUT Zentary.LCK Zentary.OPT");

  // zentary takes the file without an error-log report and writes the lists under the base
  // names with the ASCII extension; with no ANSI extension there are no colour files.
  WriteFile("ACTIVITY.LOG",
            "--------------------\r\n 14:02 ANN [2] 2400 BAUD\r\n Prompted user number  1.\r\n");
  ProgramResult zentary = RunProgram(ZENTARY_PROGRAM);
  EXPECT_EQ(zentary.exitCode, 0) << zentary.out;
  EXPECT_EQ(zentary.out.find("Old option file format"), std::string::npos);
  EXPECT_TRUE(FileExists("OUT/ZentaCAL.ASC"));
  EXPECT_FALSE(FileExists("OUT/ZentaCAL.SCR"));
  EXPECT_EQ(ReadFile("Zentary.OPT"), kVersion230File);

  // The file now starts with 230, so a second run has nothing to do and still counts as a success.
  ProgramResult again = Convert();
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_THAT(again.out, ::testing::EndsWith("\n\nNo conversion necessary\n"));
}

TEST(Zentcvt23EndToEndTest, AReadOnlyOptionsFileIsReportedAndKept) {
  if (!CanRunAsNobody()) GTEST_SKIP() << "needs root to run as another user";
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", kRelease20File);
  ::chmod(".", 0777);
  ::chmod("Zentary.OPT", 0444);
  // The directory is open to everyone, so the file system would let nobody rename a new file over
  // the old one. Exit code 5 therefore shows that the program respects the mode of the file
  // itself.
  ProgramResult result = Convert(true);
  EXPECT_EQ(result.exitCode, 5) << result.out;
  // "Conversion done." comes before the error, so that line alone does not mean that the file was
  // replaced.
  EXPECT_NE(result.out.find("Conversion done.\nRuntime error 5: access denied: Zentary.OPT\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(ReadFile("Zentary.OPT"), kRelease20File);
  // No half-written or temporary file may stay behind.
  EXPECT_EQ(ListDirectory(), "Zentary.LCK Zentary.OPT");
}

TEST(Zentcvt23EndToEndTest, MissingFileHelpAndStrayArguments) {
  ScratchDirectory dir;
  ProgramResult missing = Convert();
  // A missing options file is reported but is not an error to the caller.
  EXPECT_EQ(missing.exitCode, 0);
  EXPECT_THAT(missing.out, ::testing::EndsWith("\n\nOptions file Zentary.OPT not found.\n"));
  ProgramResult help = RunProgram(ZENTCVT23_PROGRAM, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: zentcvt23"), std::string::npos);
  ProgramResult version = RunProgram(ZENTCVT23_PROGRAM, {"--version"});
  // --version gives 2.5, while the banner of a conversion says 2.3.
  EXPECT_EQ(version.out, "zentcvt23 version 2.5\n");
  ProgramResult stray = RunProgram(ZENTCVT23_PROGRAM, {"Zentary.OPT"});
  EXPECT_EQ(stray.exitCode, 2);
  EXPECT_EQ(stray.out, "");
  // None of the four runs may create an options file.
  EXPECT_EQ(ListDirectory(), "Zentary.LCK");
}

}  // namespace
}  // namespace zentary::testing
