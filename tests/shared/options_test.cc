/*
 * Tests the option file both ways: LoadOptions parses its lines into an OptionsRecord and
 * SaveOptions writes them back. Most cases take the text of the default file, replace one line by
 * its number and look at the field that line feeds. The rest cover missing, old, short and
 * malformed files, with the reports or run errors they cause.
 */
#include "shared/options.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

// Line numbers in the cases below count from here: 1 is the version, 2 the board name, 3 to 5 the
// directories for the activity log, output and user file, 8 the countdown flag, 10 to 20 the
// lists, 21 to 23 the triples, 24 and 25 the two file names. A list line holds name, Y or N,
// columns, number and points.
const char kDefaultFile[] =
    "250\r\n\r\n\r\n\r\n\r\nASC\r\nSCR\r\nN\r\n  1 11 12 15 10 14 13\r\n"
    "ZentyCAL N 2    30      1\r\nZentyMES N 2    30      3\r\nZentyUPL N 2    30     20\r\n"
    "ZentyDNL N 2    30     -5\r\nZentyDOR N 2    30      2\r\nZentyDRP N 2    30     -2\r\n"
    "ZentySEC N 2    30     -4\r\nZentyNEW N 2    30      0\r\nZentyTOP N 2    30      0\r\n"
    "ZentyBOT N 2    30      0\r\nZentyALL N 2  1500      0\r\nZentyTR1  15  0  2  3\r\n"
    "ZentyTR2  15  1  4  8\r\nZentyTR3  15  5  6  9\r\nACTIVITY.LOG\r\nUSERFILE.DAT\r\n";

// The lines of the default file with line `number` (1-based) replaced.
std::string DefaultFileWith(int number, const std::string& text) {
  std::string file = kDefaultFile;
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = file.find("\r\n", start) + 2;
  std::size_t end = file.find("\r\n", start);
  // The line end stays in place, since only the text before it is replaced.
  return file.replace(start, end - start, text);
}

TEST(OptionsTest, DefaultsSavedAsThe25LineFileAndLoadedBackByteForByte) {
  ScratchDirectory dir;
  TestServices t;
  OptionsRecord options;
  LoadOptions(t.services, options);
  // Without a file the version stays 0, although the other fields get their defaults.
  EXPECT_EQ(options.Version, 0);
  options.Version = 250;
  SaveOptions(t.services, options);
  EXPECT_EQ(ReadFile("Zentary.OPT"), kDefaultFile);

  // A file of every kind of value survives a load and a save unchanged.
  options.BoardName = "THE \201BER BOARD";
  options.OutputPath = "C:\\OUT\\";
  options.CountDown = true;
  options.Background = 7;
  // -32768 is the lowest 16-bit value and takes six characters, the widest number in its column.
  options.Lists[kPosters] = ListSettings{1234, 3, -32768, true, "AB"};
  options.Triples[2] = TripleSettings{1500, {9, 0, 7}, "T"};
  options.ActivityLogName = "";
  SaveOptions(t.services, options);
  std::string saved = ReadFile("Zentary.OPT");
  EXPECT_NE(saved.find("\r\nAB       Y 3  1234 -32768\r\n"), std::string::npos);
  OptionsRecord again;
  LoadOptions(t.services, again);
  SaveOptions(t.services, again);
  // Comparing the two files covers every stored field without naming each.
  EXPECT_EQ(ReadFile("Zentary.OPT"), saved);
  EXPECT_EQ(again.Lists[kPosters].FileName, "AB");
  EXPECT_EQ(again.ActivityLogName, "");
  EXPECT_EQ(t.console.text(), "");
}

TEST(OptionsTest, NoFileGivesTheDefaultsWithoutAReport) {
  ScratchDirectory dir;
  TestServices t;
  OptionsRecord options;
  LoadOptions(t.services, options);
  EXPECT_EQ(options.UserFileName, "USERFILE.DAT");
  EXPECT_EQ(options.ActivityLogName, "ACTIVITY.LOG");
  EXPECT_EQ(options.Lists[kAllUsers].Number, 1500);
  EXPECT_EQ(options.Lists[kDownloaders].Points, -5);
  EXPECT_FALSE(testing::FileExists("Zentary.ERR"));
}

TEST(OptionsTest, VersionTest) {
  ScratchDirectory dir;
  {
    TestServices t;
    WriteFile("Zentary.OPT", DefaultFileWith(1, "230"));
    OptionsRecord options;
    LoadOptions(t.services, options);
    EXPECT_EQ(options.Version, 230);
    EXPECT_EQ(t.console.text(), "");
  }
  // New services give an empty console and a separate run for the refused file.
  TestServices t;
  WriteFile("Zentary.OPT", DefaultFileWith(2, "MY BOARD").replace(0, 3, "229"));
  OptionsRecord options;
  LoadOptions(t.services, options);
  EXPECT_EQ(options.BoardName, "");
  EXPECT_EQ(options.UserFileName, "USERFILE.DAT");
  // Both reports reach the console, but the error file holds just the second, because each report
  // replaces it.
  EXPECT_EQ(t.console.text(), "\a\nOld option file format - 229\n\n\a\nNeed 230 or later.\n\n");
  EXPECT_EQ(ReadFile("Zentary.ERR"), " 6-05-91    9:07:03\r\nNeed 230 or later.\r\n");
}

TEST(OptionsTest, FieldsAsRead) {
  ScratchDirectory dir;
  struct Case {
    int line;
    std::string text;
    std::function<void(const OptionsRecord&)> check;
  };
  const Case cases[] = {
      {17, "ZentyNEW N 2    55      0",
       [](auto& o) { EXPECT_EQ(o.Lists[kNewestUsers].Number, 40); }},
      {16, "ZentySEC N 2    55     -4",
       [](auto& o) { EXPECT_EQ(o.Lists[kSecurityViolators].Number, 55); }},
      {3, "C:\\BOARD", [](auto& o) { EXPECT_EQ(o.ActivityLogPath, "C:\\BOARD\\"); }},
      {4, "C:\\BOARD\\", [](auto& o) { EXPECT_EQ(o.OutputPath, "C:\\BOARD\\"); }},
      {5, "C:", [](auto& o) { EXPECT_EQ(o.UserFilePath, "C:"); }},
      {3, "/srv/board/", [](auto& o) { EXPECT_EQ(o.ActivityLogPath, "/srv/board/"); }},
      {4, "/srv/board", [](auto& o) { EXPECT_EQ(o.OutputPath, "/srv/board\\"); }},
      // A full directory keeps its separator beyond the field, so it names itself.
      {5, std::string(40, 'D'),
       [](auto& o) { EXPECT_EQ(o.UserFilePath, std::string(40, 'D') + "\\"); }},
      {4, std::string(39, 'D') + "/",
       [](auto& o) { EXPECT_EQ(o.OutputPath, std::string(39, 'D') + "/"); }},
      {4, std::string(40, 'D') + "   ",
       [](auto& o) { EXPECT_EQ(o.OutputPath, std::string(40, 'D') + "\\"); }},
      {2, std::string(45, 'B'), [](auto& o) { EXPECT_EQ(o.BoardName, std::string(40, 'B')); }},
      {8, "y", [](auto& o) { EXPECT_FALSE(o.CountDown); }},
      {8, "Yes", [](auto& o) { EXPECT_TRUE(o.CountDown); }},
      {25, "", [](auto& o) { EXPECT_EQ(o.UserFileName, "USERFILE.DAT"); }},
      {24, "", [](auto& o) { EXPECT_EQ(o.ActivityLogName, ""); }},
      {10, "  AB     N 3    12      7",
       [](auto& o) {
         // Blanks before the name are skipped, and the fields after it are still found.
         EXPECT_EQ(o.Lists[kCallers].FileName, "AB");
         EXPECT_EQ(o.Lists[kCallers].Columns, 3);
       }},
      {21, "X        15 300  2  3", [](auto& o) { EXPECT_EQ(o.Triples[0].Categories[0], 44); }},
  };
  for (const Case& c : cases) {
    TestServices t;
    WriteFile("Zentary.OPT", DefaultFileWith(c.line, c.text));
    OptionsRecord options;
    LoadOptions(t.services, options);
    SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.text);
    c.check(options);
  }
}

// A full directory names itself in memory and keeps its 40 characters in the file; a line
// longer than its field is cut and reported, the board name's as ever cut without a word.
TEST(OptionsTest, FullAndOverlongDirectoryLines) {
  ScratchDirectory dir;
  // The different 40th character shows at once if the cut falls one place short.
  const std::string full = std::string(39, 'F') + "G";
  const struct {
    int line;
    std::string text;
    bool reported;
  } cases[] = {{3, full, false},
               {4, full + "X", true},
               {5, full + " \t ", false},
               {5, full + "   \\", true},
               {2, std::string(45, 'N'), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TestServices run;
    WriteFile("Zentary.OPT", DefaultFileWith(c.line, c.text));
    OptionsRecord loaded;
    LoadOptions(run.services, loaded);
    const std::string report = "Zentary.OPT line " + std::to_string(c.line) +
                               ": directory longer than 40 characters, cut to 40.";
    EXPECT_EQ(run.console.text(), c.reported ? "\a\n" + report + "\n\n" : "");
    // The board name has no directory to compare, so its case ends with the check that nothing was
    // reported.
    if (c.line == 2) continue;
    const std::string& directory = c.line == 3   ? loaded.ActivityLogPath
                                   : c.line == 4 ? loaded.OutputPath
                                                 : loaded.UserFilePath;
    EXPECT_EQ(directory, full + "\\");
    SaveOptions(run.services, loaded);
    // Whatever followed the 40 characters, be it blanks, the cut tail or the added separator, is
    // not written back.
    EXPECT_EQ(ReadFile("Zentary.OPT"), DefaultFileWith(c.line, full));
  }
}

// Saved by a Windows editor as "UTF-8 with BOM": the mark is no part of the version line.
TEST(OptionsTest, AByteOrderMarkBeforeTheVersionIsSkipped) {
  ScratchDirectory dir;
  TestServices t;
  WriteFile("Zentary.OPT", "\xEF\xBB\xBF" + DefaultFileWith(2, "MY BOARD"));
  OptionsRecord options;
  LoadOptions(t.services, options);
  EXPECT_EQ(options.Version, 250);
  // The lines after the version must not be shifted by the skipped mark.
  EXPECT_EQ(options.BoardName, "MY BOARD");
  EXPECT_EQ(t.console.text(), "");
}

TEST(OptionsTest, AVersion230FileOf23LinesLoads) {
  ScratchDirectory dir;
  TestServices t;
  std::string file = DefaultFileWith(1, "230");
  file.resize(file.find("ACTIVITY.LOG"));
  WriteFile("Zentary.OPT", file);
  OptionsRecord options;
  LoadOptions(t.services, options);
  EXPECT_EQ(options.ActivityLogName, "");
  EXPECT_EQ(options.UserFileName, "USERFILE.DAT");
  EXPECT_EQ(options.Triples[2].FileName, "ZentyTR3");
}

// Covers the first line, a number with a letter after it, a letter O in place of a zero and the
// last field of a line. The error must name the line at fault.
TEST(OptionsTest, ANumberFieldWithoutANumberEndsWithError106) {
  ScratchDirectory dir;
  const struct {
    std::string file;
    int line;
  } cases[] = {{"MY BOARD\r\n", 1},
               {DefaultFileWith(9, "  1 11 1x"), 9},
               {DefaultFileWith(13, "ZentyDNL N 2    3O     -5"), 13},
               {DefaultFileWith(23, "ZentyTR3  15  5  6  y"), 23}};
  for (const auto& c : cases) {
    TestServices t;
    WriteFile("Zentary.OPT", c.file);
    OptionsRecord options;
    try {
      LoadOptions(t.services, options);
      // Reached only if the load did not throw; the loop goes on, so one failing case does not
      // hide the others.
      ADD_FAILURE() << "loaded " << c.file;
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), 106);
      EXPECT_EQ(
          std::string(error.what()),
          "Runtime error 106: invalid numeric format: Zentary.OPT line " + std::to_string(c.line));
    }
  }
}

}  // namespace
}  // namespace zentary
