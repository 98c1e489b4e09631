#include "convert/options_20.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "support/old_files.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::kOptions15File;
using testing::ListDirectory;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WithLine;
using testing::WriteFile;

// Three empty lines stand for the board name and the two directories; eleven list lines and three
// triple lines make up the 17.
const char kDefaultFile20[] =
    "\r\n\r\n\r\n"
    "ZentaCAL.ASC N 2    30      1\r\n"
    "ZentaMES.ASC N 2    30      3\r\n"
    "ZentaUPL.ASC N 2    30     20\r\n"
    "ZentaDNL.ASC N 2    30     -5\r\n"
    "ZentaDOR.ASC N 2    30      2\r\n"
    "ZentaDRP.ASC N 2    30     -2\r\n"
    "ZentaSEC.ASC N 2    30     -4\r\n"
    "ZentaNEW.ASC N 2    30      0\r\n"
    "ZentaTOP.ASC N 2    30      0\r\n"
    "ZentaBOT.ASC N 2    30      0\r\n"
    "ZentaALL.ASC N 2  1000      0\r\n"
    "ZentaTR1.ASC    15  0  2  3\r\n"
    "ZentaTR2.ASC    15  1  4  8\r\n"
    "ZentaTR3.ASC    15  5  6  9\r\n";

// A missing file is not an error in this step, unlike a damaged one: the defaults are written
// without a message, and the five excluded numbers are 0.
TEST(Options20Test, NoOptionsFileWritesThe17DefaultLines) {
  ScratchDirectory dir;
  TestServices t;
  Options20 options = ConvertOptionsTo20(t.services);
  EXPECT_EQ(ReadFile("Zentary.OPT"), kDefaultFile20);
  EXPECT_EQ(options.ExcludedUsers, (std::array<std::uint16_t, 5>{0, 0, 0, 0, 0}));
  EXPECT_EQ(options.ActivityLogPath, "");
  EXPECT_EQ(t.console.text(), "");
}

TEST(Options20Test, Release15FileBecomesThe20LayoutByteForByte) {
  ScratchDirectory dir;
  TestServices t;
  // A short name and a lower-case one keep their 12 characters as read.
  std::string old = WithLine(kOptions15File, 5, "CAL.ASC        7 -32768");
  // Two limits are put into one triple line: 65535 fills the five digits of its column, and 10 is
  // the highest category.
  old = WithLine(old, 16, "tr2.asc      65535 10  0  9");
  WriteFile("Zentary.OPT", old);
  Options20 options = ConvertOptionsTo20(t.services);
  EXPECT_EQ(ReadFile("Zentary.OPT"),
            "THE BOARD\r\n"
            "C:\\WC\\\r\n"
            "C:\\WC\\BULL\\\r\n"
            "ZentaCAL.ASC N 2    25      4\r\n"
            "CAL.ASC      N 2     7 -32768\r\n"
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
            "tr2.asc      65535 10  0  9\r\n"
            "ZentaTR3.ASC    15  5  6 10\r\n");
  // The old file names two users to exclude, and the slots that are not used hold 0.
  EXPECT_EQ(options.ExcludedUsers, (std::array<std::uint16_t, 5>{17, 4, 0, 0, 0}));
  EXPECT_EQ(options.ActivityLogPath, "C:\\WC\\");
}

TEST(Options20Test, EveryDirectoryThatDoesNotEndInABackslashGetsOne) {
  const struct {
    std::string read, kept, written;
  } cases[] = {
      {"C:\\BOARD", "C:\\BOARD\\", "C:\\BOARD\\"},
      {"C:", "C:\\", "C:\\"},  // a drive gets one too
      {"C:\\BOARD\\", "C:\\BOARD\\", "C:\\BOARD\\"},
      {"/srv/board/", "/srv/board/", "/srv/board/"},  // typed the Linux way
      {"", "", ""},
      // A full field keeps its backslash in memory; the file keeps the 40 characters.
      {std::string(40, 'D'), std::string(40, 'D') + "\\", std::string(40, 'D')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    ScratchDirectory dir;
    TestServices t;
    WriteFile("Zentary.OPT", WithLine(WithLine(kOptions15File, 2, c.read), 3, c.read));
    Options20 options = ConvertOptionsTo20(t.services);
    EXPECT_EQ(options.ActivityLogPath, c.kept);
    EXPECT_EQ(options.OutputPath, c.kept);
    EXPECT_EQ(ReadFile("Zentary.OPT").substr(0, 11 + 2 * (c.written.size() + 2)),
              "THE BOARD\r\n" + c.written + "\r\n" + c.written + "\r\n");
  }
}

// Code 201 stands for a number outside its range and 106 for a field that is no number. A file
// already in the 2.0 layout falls under 106, because the N is where the list number should be, so
// a second conversion cannot garble it.
TEST(Options20Test, InputRelease1DidNotWriteEndsTheRunAndKeepsTheFile) {
  const struct {
    int line;
    std::string text;
    int code;
  } cases[] = {
      {4, "ZentaCAL.ASC 65536     4", 201},  // list number above 65535
      {4, "ZentaCAL.ASC   -1     4", 201},   // list number below 0
      {5, "ZentaMES.ASC   30 32768", 201},   // points beyond 16 bits
      {15, "ZentaTR1.ASC 70000  0  2  3", 201},
      {16, "ZentaTR2.ASC   15  1 11  8", 201},  // category above 10
      {17, "ZentaTR3.ASC   15 -1  6  9", 201},
      {20, "65536", 201},                   // excluded user number
      {4, "ZentaCAL.ASC   2x     4", 106},  // a field without a number
      {18, "SYSOP", 106},
      {4, "ZentaCAL.ASC N 2    25      4", 106},  // a file already in the 2.0 layout
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchDirectory dir;
    TestServices t;
    std::string old = WithLine(kOptions15File, c.line, c.text);
    WriteFile("Zentary.OPT", old);
    try {
      ConvertOptionsTo20(t.services);
      ADD_FAILURE() << "no run-time error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), c.code);
      // The message has to name the file, so that the user knows which one to look at.
      EXPECT_NE(std::string(error.what()).find("Zentary.OPT"), std::string::npos);
    }
    EXPECT_EQ(ReadFile("Zentary.OPT"), old);
    // No temporary file may remain. There is no lock file either, as this step is called here
    // without the program around it.
    EXPECT_EQ(ListDirectory(), "Zentary.OPT");
  }
}

// These are the last values before the refused ones above: list numbers and user numbers span 0 to
// 65535, points -32768 to 32767, and categories end at 10.
TEST(Options20Test, ValuesAtTheEdgesOfTheirRangesAreTaken) {
  ScratchDirectory dir;
  TestServices t;
  std::string old = WithLine(kOptions15File, 4, "ZentaCAL.ASC    0 -32768");
  old = WithLine(old, 5, "ZentaMES.ASC 65535 32767");
  old = WithLine(old, 15, "ZentaTR1.ASC    0  0 10  0");
  old = WithLine(old, 22, "65535");
  WriteFile("Zentary.OPT", old);
  Options20 options = ConvertOptionsTo20(t.services);
  EXPECT_EQ(options.Lists[0].Number, 0);
  EXPECT_EQ(options.Lists[0].Points, -32768);
  EXPECT_EQ(options.Lists[1].Number, 65535);
  EXPECT_EQ(options.Lists[1].Points, 32767);
  EXPECT_EQ(options.Triples[0].Categories[1], 10);
  EXPECT_EQ(options.ExcludedUsers[4], 65535);
}

TEST(Options20Test, TheDefaultsHoldEveryListsAndTriplesRowOfTheCatalogue) {
  const std::string text = FormatOptions20(DefaultOptions20());
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size(); at = text.find("\r\n", at) + 2) {
    lines.push_back(text.substr(at, text.find("\r\n", at) - at));
  }
  for (const ListRow& row : kListRows) {
    const std::string& line = lines.at(3 + row.id);
    const int points = row.id < kCategoryCount ? kCategoryRows[row.id].defaultPoints : 0;
    EXPECT_EQ(line.substr(0, 12), row.defaultFileName20) << line;
    EXPECT_EQ(std::stoi(line.substr(17, 6)), row.defaultNumber20) << line;
    EXPECT_EQ(std::stoi(line.substr(23)), points) << line;
  }
  for (int t = 0; t < kTripleCount; ++t) {
    const std::string& line = lines.at(3 + kListCount + t);
    EXPECT_EQ(line.substr(0, 12), kTripleRows[t].defaultFileName20) << line;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(std::stoi(line.substr(18 + 3 * k, 3)), kTripleRows[t].defaultCategories[k]) << line;
    }
  }
}

}  // namespace
}  // namespace zentary
