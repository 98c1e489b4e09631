/*
 * Runs the writer of the report files in a scratch directory and checks which files appear, in
 * what order and with what content. The host's real file system is used, with a layer above it
 * that notes each successful rename, since a finished file is put in place by one. A test alters
 * the options or the disk, calls the writer once and compares the noted names, the files or the
 * error code thrown.
 */
#include "compiler/report_files.h"

#include <gtest/gtest.h>
#include <filesystem>

#include <vector>

#include "platform/run_error.h"
#include "support/forwarding_file_system.h"
#include "support/list_fixture.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

// The host file system, keeping the name of every file put in place, in order.
class RecordingFileSystem : public ForwardingFileSystem {
 public:
  RecordingFileSystem() : ForwardingFileSystem(HostFileSystem()) {}
  std::vector<std::string> placed;

  // A failed rename is not noted, so placed lists just the files that reached their final names;
  // the error goes back to the caller unchanged.
  int Rename(const std::string& from, const std::string& to) override {
    int err = base().Rename(from, to);
    if (err == 0) placed.push_back(to);
    return err;
  }
};

// The extension changes fastest: ZentyCAL.ASC, ZentyCAL.SCR, ZentyMES.ASC and so on. The order
// matters, as the names are compared with the order of the renames.
std::vector<std::string> ListFiles(const std::vector<std::string>& bases,
                                   const std::vector<std::string>& extensions) {
  std::vector<std::string> names;
  for (const std::string& base : bases) {
    for (const std::string& extension : extensions) names.push_back(base + "." + extension);
  }
  return names;
}

// The position of a name is its list number, from 0 for ZentyCAL to 10 for ZentyALL, and also its
// place in the order of writing.
const std::vector<std::string> kSingleBases = {"ZentyCAL", "ZentyMES", "ZentyUPL", "ZentyDNL",
                                               "ZentyDOR", "ZentyDRP", "ZentySEC", "ZentyNEW",
                                               "ZentyTOP", "ZentyBOT", "ZentyALL"};
const std::vector<std::string> kTripleBases = {"ZentyTR1", "ZentyTR2", "ZentyTR3"};

struct ReportFilesTest : ::testing::Test {
  // Each member builds on those before it: t takes files, and state takes the services of t.
  ScratchDirectory dir;
  RecordingFileSystem files;
  TestServices t{files};
  CompilerState state{t.services};

  void SetUp() override {
    state.options = DefaultOptions();
    for (int k = 0; k < kCategoryCount; ++k) state.PointWeights[k] = state.options.Lists[k].Points;
    UserStatRecord user;
    user.Name = "JOHN DOE";
    user.Calls = 3;
    user.Include = true;
    state.users.Append(user);
    WriteFile("USERFILE.DAT", BoardUserFile(2));
  }
  std::string Placed() const {
    std::string out;
    for (const std::string& name : files.placed) out += (out.empty() ? "" : " ") + name;
    return out;
  }
  static std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
  }
};

TEST_F(ReportFilesTest, EveryListPlainThenColourSinglesBeforeTriples) {
  WriteReportFiles(state);
  std::vector<std::string> expected = ListFiles(kSingleBases, {"ASC", "SCR"});
  for (const std::string& name : ListFiles(kTripleBases, {"ASC", "SCR"})) expected.push_back(name);
  EXPECT_EQ(Placed(), Join(expected));
  for (const std::string& name : ListFiles(kSingleBases, {"ASC"})) {
    EXPECT_EQ(ReadFile(name).find('\x1b'), std::string::npos) << name;
  }
  for (const std::string& name : ListFiles(kTripleBases, {"ASC"})) {
    EXPECT_EQ(ReadFile(name).find('\x1b'), std::string::npos) << name;
  }
  EXPECT_EQ(ReadFile("ZentyTR3.SCR").substr(0, 4), "\x1b[2J");
  // The newest users are read once for each of the two files.
  std::size_t reads = 0;
  for (std::size_t at = 0;
       (at = t.console.text().find("Reading user database", at)) != std::string::npos; ++at) {
    ++reads;
  }
  EXPECT_EQ(reads, 2u);
}

TEST_F(ReportFilesTest, ListsOfNumberZeroAndABlankColourExtension) {
  // A list or triple of number 0 gets no file, and an extension of blanks alone turns the colour
  // files off. That leaves nine single lists and two triples, in plain form.
  state.options.Lists[kUploaders].Number = 0;
  state.options.Lists[kAllUsers].Number = 0;
  state.options.Triples[1].Number = 0;
  state.options.AnsiExtension = "  ";
  state.options.AsciiExtension = "BBS";
  WriteReportFiles(state);
  std::vector<std::string> expected;
  for (const std::string& base : kSingleBases) {
    if (base != "ZentyUPL" && base != "ZentyALL") expected.push_back(base + ".BBS");
  }
  expected.push_back("ZentyTR1.BBS");
  expected.push_back("ZentyTR3.BBS");
  EXPECT_EQ(Placed(), Join(expected));
  EXPECT_EQ(ListDirectory().find(".SCR"), std::string::npos);
}

TEST_F(ReportFilesTest, ColourExtensionIsUsedAsStored) {
  // A leading blank is kept when other characters follow, so the name becomes "ZentyCAL. AN". Only
  // list 0 is left to write.
  state.options.AnsiExtension = " AN";
  for (int id = 1; id < kListCount; ++id) state.options.Lists[id].Number = 0;
  for (TripleSettings& triple : state.options.Triples) triple.Number = 0;
  WriteReportFiles(state);
  EXPECT_EQ(Placed(), "ZentyCAL.ASC ZentyCAL. AN");
}

TEST_F(ReportFilesTest, MissingBoardUserFileIsReportedAndTheRunGoesOn) {
  ::unlink("USERFILE.DAT");
  state.options.UserFilePath = "board\\";
  WriteReportFiles(state);
  // 11 single lists and 3 triples in two forms make 28 files; the newest users are read once for
  // each form, hence the 2.
  EXPECT_EQ(files.placed.size(), 28u + 2);  // each missing read also replaced Zentary.ERR
  EXPECT_NE(t.console.text().find("User data file missing! board\\USERFILE.DAT"),
            std::string::npos);
  EXPECT_NE(ReadFile("ZentyNEW.ASC").find("TOP 0  NEWEST USERS"), std::string::npos);
  EXPECT_NE(ReadFile("Zentary.ERR").find("User data file missing! board\\USERFILE.DAT"),
            std::string::npos);
}

// The failing file keeps its old content, the files written before it stay, nothing after it
// is written and no temporary file is left.
TEST_F(ReportFilesTest, IncompleteBoardUserFileEndsTheRunBeforeTheListFileIsBegun) {
  // The cut-off tail after five records makes the read for list 7, ZentyNEW, throw before its file
  // is touched. The seven lists before it have left 7 * 2 = 14 files.
  WriteFile("USERFILE.DAT", BoardUserFile(5) + "partial record");
  WriteFile("ZentyNEW.ASC", "old list");
  try {
    WriteReportFiles(state);
    FAIL() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kDiskReadError);
  }
  EXPECT_EQ(ReadFile("ZentyNEW.ASC"), "old list");
  EXPECT_EQ(files.placed.size(), 14u);  // lists 0 to 6
  EXPECT_EQ(files.placed.back(), "ZentySEC.SCR");
  EXPECT_EQ(ListDirectory().find(".tmp"), std::string::npos) << ListDirectory();
}

TEST_F(ReportFilesTest, UnwritableTargetEndsTheRunWithError5) {
  // A file cannot be renamed over a directory, so the colour form fails after the plain
  // ZentyMES.ASC is in place.
  std::filesystem::create_directory("ZentyMES.SCR");  // a directory in the way
  try {
    WriteReportFiles(state);
    FAIL() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kAccessDenied);
  }
  EXPECT_EQ(Placed(), "ZentyCAL.ASC ZentyCAL.SCR ZentyMES.ASC");
  EXPECT_EQ(ListDirectory(), "USERFILE.DAT ZentyCAL.ASC ZentyCAL.SCR ZentyMES.ASC ZentyMES.SCR");
}

}  // namespace
}  // namespace zentary::testing
