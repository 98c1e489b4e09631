#include "convert/convert23_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "convert/options_23.h"
#include "platform/run_error.h"
#include "support/lock_holder.h"
#include "support/old_files.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::ListDirectory;
using testing::LockHolder;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WithLine;
using testing::WriteFile;

// An options file of release 2.2 with every kind of value.
const char kOptions22File[] =
    "THE BOARD\r\n"
    "C:\\WC\r\n"
    "C:\\WC\\BULL\\\r\n"
    "ZentaCAL.ASC N 2    25      4\r\n"
    "CAL.ASC      Y 3    30      3\r\n"
    "LONGNAMEX    N 2    30     20\r\n"
    "ZentaDNL.ASC N 2    30     -5\r\n"
    "ZentaDOR.ASC N 2    30      2\r\n"
    "ZentaDRP.ASC N 2    30     -2\r\n"
    "ZentaSEC.ASC N 2    30 -32768\r\n"
    "ZentaNEW.ASC N 2    55      0\r\n"
    "ZentaTOP.ASC N 2    30      0\r\n"
    "ZentaBOT.ASC N 2    30      0\r\n"
    "ZentaALL.ASC N 2  1000      0\r\n"
    "ZentaTR1.ASC    15  0  2  3\r\n"
    "T2.X         1500  1  4  8\r\n"
    "ZentaTR3.ASC    15  5  6  9\r\n"
    "  4 11 12 15 10 14 13\r\n"
    "ANS\r\n"
    "Y\r\n"
    "D:\\WC\\USERS\r\n";

const char kConverted22File[] =
    "230\r\n"
    "THE BOARD\r\n"
    "C:\\WC\r\n"
    "C:\\WC\\BULL\\\r\n"
    "D:\\WC\\USERS\r\n"
    "ASC\r\n"
    "ANS\r\n"
    "Y\r\n"
    "  4 11 12 15 10 14 13\r\n"
    "ZentaCAL N 2    25      4\r\n"
    "CAL      Y 3    30      3\r\n"
    "LONGNAME N 2    30     20\r\n"
    "ZentaDNL N 2    30     -5\r\n"
    "ZentaDOR N 2    30      2\r\n"
    "ZentaDRP N 2    30     -2\r\n"
    "ZentaSEC N 2    30 -32768\r\n"
    "ZentaNEW N 2    40      0\r\n"
    "ZentaTOP N 2    30      0\r\n"
    "ZentaBOT N 2    30      0\r\n"
    "ZentaALL N 2  1000      0\r\n"
    "ZentaTR1  15  0  2  3\r\n"
    "T2      1500  1  4  8\r\n"
    "ZentaTR3  15  5  6  9\r\n";

const char kIntroduction[] =
    "\n\n"
    "Zentary data conversion Program version 2.3\n"
    "\n"
    "One-shot converter of the Zentary bulletin list programs.\n"
    "\n"
    "This program converts the options file from 2.0x, 2.1x, or 2.2x to 2.3 format\n"
    "\n"
    "Press <ENTER> to continue\n\n";

struct Cvt23Run {
  TestServices t;
  int exitCode = -1;
  explicit Cvt23Run(const std::string& keys = "\n") {
    t.console.Type(keys);
    const char* argv[] = {"zentcvt23"};
    exitCode = Zentcvt23Main(t.services, 1, argv);
  }
  std::string Console() const { return t.console.text(); }
};

TEST(Convert23Test, FirstLineTellsAConvertedFile) {
  const struct {
    const char* line;
    bool converted;
  } cases[] = {
      {"250", true},    {"230", true},       {"229", false},
      {"300", true},    {"24 HOURS", false}, {"", false},
      {"   230", true}, {"230 ", false},     {"+231", true},
      {"-1", true},     {"65536", false},    {"65766", true},
      {"-", false},     {"2 30", false},     {"99999999999999999999999", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsConvertedFirstLine(c.line), c.converted) << '"' << c.line << '"';
  }
}

TEST(Convert23Test, ListNamesLoseTheirExtensionAndKeepAtMost8Characters) {
  const struct {
    const char* old;
    const char* base;
  } cases[] = {
      {"ZentaCAL.ASC", "ZentaCAL"},
      {"CAL.ASC     ", "CAL"},
      {"LONGNAMEXYZW", "LONGNAME"},
      {"ABCDEFGH.ASC", "ABCDEFGH"},
      {".ASC", ""},
      {"ABCDEFG.", "ABCDEFG"},
      {"AB", "AB"},
      {"ABCDEFGHI.A", "ABCDEFGH"},
  };
  for (const auto& c : cases) EXPECT_EQ(BaseFileName(c.old), c.base) << c.old;
}

TEST(Convert23Test, Release22FileBecomesTheVersion230Layout) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", kOptions22File);
  Cvt23Run run("anything typed\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(ReadFile("Zentary.OPT"), kConverted22File);
  EXPECT_EQ(run.Console(), std::string(kIntroduction) +
                               "ZentaCAL.ASC\nCAL.ASC     \nLONGNAMEX   \nZentaDNL.ASC\n"
                               "ZentaDOR.ASC\nZentaDRP.ASC\nZentaSEC.ASC\nZentaNEW.ASC\n"
                               "ZentaTOP.ASC\nZentaBOT.ASC\nZentaALL.ASC\n"
                               "Conversion done.\n");
  // A second run leaves the converted file alone.
  Cvt23Run again;
  EXPECT_EQ(again.Console(), std::string(kIntroduction) + "No conversion necessary\n");
  EXPECT_EQ(ReadFile("Zentary.OPT"), kConverted22File);
}

TEST(Convert23Test, The17LinesOfRelease20GetColours0AndNoColourFiles) {
  ScratchDirectory dir;
  std::string file;
  for (int line = 1; line <= 17; ++line) {
    std::string text = kOptions22File;
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) start = text.find("\r\n", start) + 2;
    file += text.substr(start, text.find("\r\n", start) + 2 - start);
  }
  WriteFile("Zentary.OPT", file);
  Cvt23Run run("");  // an input that has ended counts as Enter
  EXPECT_EQ(run.exitCode, 0);
  std::string expected = kConverted22File;
  expected = WithLine(expected, 5, "");
  expected = WithLine(expected, 7, "");
  expected = WithLine(expected, 8, "N");
  expected = WithLine(expected, 9, "  0  0  0  0  0  0  0");
  EXPECT_EQ(ReadFile("Zentary.OPT"), expected);

  OptionsRecord options;
  TestServices t;
  LoadOptions(t.services, options);
  EXPECT_EQ(options.Version, 230);
  EXPECT_EQ(options.AnsiExtension, "");
  EXPECT_EQ(options.ActivityLogPath, "C:\\WC\\");  // the reader adds the backslash
  EXPECT_EQ(options.UserFileName, "USERFILE.DAT");
  EXPECT_EQ(t.console.text(), "");
}

TEST(Convert23Test, FilesThatNeedNoConversionOrAreMissingAreLeftAlone) {
  const struct {
    const char* firstLine;  // nullptr: no options file
    std::string message;
  } cases[] = {
      {"250", "No conversion necessary\n"},
      {"230", "No conversion necessary\n"},
      {"300", "No conversion necessary\n"},  // a board named 300 is taken for a version
      {nullptr, "Options file Zentary.OPT not found.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchDirectory dir;
    std::string file;
    if (c.firstLine != nullptr) {
      file = WithLine(kOptions22File, 1, c.firstLine);
      WriteFile("Zentary.OPT", file);
    }
    Cvt23Run run;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Console(), kIntroduction + c.message);
    if (c.firstLine != nullptr) {
      EXPECT_EQ(ReadFile("Zentary.OPT"), file);
      EXPECT_EQ(ListDirectory(), "Zentary.LCK Zentary.OPT");
    } else {
      EXPECT_EQ(ListDirectory(), "Zentary.LCK");
    }
  }
}

TEST(Convert23Test, BoardNamesThatAreNotAVersionConvert) {
  const struct {
    std::string firstLine, boardName;
  } cases[] = {
      {"24 HOURS", "24 HOURS"},
      {"", ""},
      {std::string(50, 'B'), std::string(40, 'B')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstLine);
    ScratchDirectory dir;
    WriteFile("Zentary.OPT", WithLine(kOptions22File, 1, c.firstLine));
    Cvt23Run run;
    EXPECT_EQ(ReadFile("Zentary.OPT"), WithLine(kConverted22File, 2, c.boardName));
  }
}

TEST(Convert23Test, AFieldWithoutANumberEndsTheRunAndKeepsTheOldFile) {
  const struct {
    int line;
    const char* text;
  } cases[] = {
      {4, "ZentaCAL.ASC N 2    2x      4"},
      {16, "T2.X         ALL  1  4  8"},
      {18, "  4 11 12 BLUE 10 14 13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchDirectory dir;
    std::string old = WithLine(kOptions22File, c.line, c.text);
    WriteFile("Zentary.OPT", old);
    Cvt23Run run;
    EXPECT_EQ(run.exitCode, 106);
    EXPECT_NE(run.Console().find("Runtime error 106"), std::string::npos);
    EXPECT_EQ(run.Console().find("Conversion done."), std::string::npos);
    EXPECT_EQ(ReadFile("Zentary.OPT"), old);
    EXPECT_EQ(ListDirectory(), "Zentary.LCK Zentary.OPT");
  }
}

TEST(Convert23Test, ARunThatFindsTheBoardLockHeldGivesUpAndKeepsTheOldFile) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", kOptions22File);
  LockHolder holder;
  testing::SetEnvironment("ZENTARY_LOCK_WAIT", "0");
  Cvt23Run run;
  testing::UnsetEnvironment("ZENTARY_LOCK_WAIT");
  EXPECT_EQ(run.exitCode, 75);
  EXPECT_THAT(run.Console(),
              ::testing::EndsWith("Waiting for another Zentary program to finish...\n"
                                  "Gave up waiting for another Zentary program after 0 seconds; "
                                  "nothing was changed. Try again later.\n"));
  EXPECT_EQ(ReadFile("Zentary.OPT"), kOptions22File);
}

}  // namespace
}  // namespace zentary
