/*
 * Runs the two readers of the board's user file against files built record by record in a scratch
 * directory. ReadNewestUsers copies the last records into the table's negative slots and returns
 * how many it copied; ScanBoardUserNames hands each name to a callback instead. Console text and
 * the error file are checked along with the data.
 */
#include "shared/board_user_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/run_error.h"
#include "support/board_user_records.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::BoardRecord;
using testing::BoardUserFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

struct BoardFileTest : ::testing::Test {
  ScratchDirectory dir;
  TestServices t;
  OptionsRecord options = DefaultOptions();
  UserTable users;

  int Read(int wanted) { return ReadNewestUsers(t.services, options, users, wanted); }
};

// Record 0 holds no user, so 100 records are users 1 to 99; the last 30 are 70 to 99, with user 70
// in slot -1 and 99 in slot -30. With 60 records and 99 wanted, the read stops at 40 users: 20 to
// 59.
TEST_F(BoardFileTest, ReadsTheLastRecordsIntoTheNewestUsersSlots) {
  struct Case {
    int records;  // record 0 included
    int wanted;
    int read;
    int firstUser;  // the user in slot -1; slot -k holds user firstUser + k - 1
  };
  for (Case c : std::vector<Case>{{31, 30, 30, 1},
                                  {100, 30, 30, 70},
                                  {11, 30, 10, 1},
                                  {1, 30, 0, 0},
                                  {41, 40, 40, 1},
                                  {60, 99, 40, 20}}) {
    SCOPED_TRACE(c.records);
    users.Clear();
    // Marks the farthest slot the read could fill: -30 for 30 wanted, but -40 for 99.
    users.Slot(-c.wanted > -40 ? -c.wanted : -40).Name = "EARLIER";
    t.console.Reset();
    WriteFile("USERFILE.DAT", BoardUserFile(c.records - 1));
    EXPECT_EQ(Read(c.wanted), c.read);
    EXPECT_EQ(t.console.text(), "Reading user database\n");
    for (int k = 1; k <= c.read; ++k) {
      int user = c.firstUser + k - 1;
      EXPECT_EQ(users.Slot(-k).Name, "USER " + std::to_string(user));
      EXPECT_EQ(users.Slot(-k).Calls, user);
      EXPECT_EQ(users.Slot(-k).Include, false);
    }
    // Slots beyond the records found are not cleared: 10 users read for 30 wanted leave slot -30
    // as it was.
    if (c.read < c.wanted && c.wanted <= 40) {
      EXPECT_EQ(users.Slot(-c.wanted).Name, "EARLIER");
    }
  }
}

TEST_F(BoardFileTest, NameIsCutTo20AndKeptAsRecorded) {
  WriteFile("USERFILE.DAT",
            BoardRecord("X", 0) + BoardRecord(" mixed Case name of 25 ch", 513, 'Z'));
  // 513 is 2 * 256 + 1, so a lost high byte would show as 1 and swapped bytes as 258.
  ASSERT_EQ(Read(30), 1);
  EXPECT_EQ(users.Slot(-1).Name, " mixed Case name of ");
  EXPECT_EQ(users.Slot(-1).Calls, 513);
}

TEST_F(BoardFileTest, MissingFileIsReportedWithItsPathAndReadsNothing) {
  options.UserFilePath = "board\\";
  users.Slot(-1).Name = "KEPT";
  EXPECT_EQ(Read(30), 0);
  EXPECT_NE(t.console.text().find("User data file missing! board\\USERFILE.DAT"),
            std::string::npos);
  // The heading appears only once the file has been found.
  EXPECT_EQ(t.console.text().find("Reading user database"), std::string::npos);
  EXPECT_EQ(users.Slot(-1).Name, "KEPT");
  EXPECT_NE(testing::ReadFile("Zentary.ERR").find("User data file missing!"), std::string::npos);
}

TEST_F(BoardFileTest, FileOfIncompleteRecordsIsReadError100) {
  for (std::size_t extra : {std::size_t{1}, std::size_t{257}}) {
    // This count hides the fixture's table of the same name, but Read still fills the table. 50
    // users are more than the 30 wanted, so the stray bytes matter even when early records are
    // skipped.
    for (int users : {0, 5, 50}) {
      WriteFile("USERFILE.DAT", BoardUserFile(users) + std::string(extra, 'x'));
      try {
        Read(30);
        ADD_FAILURE() << "no error for " << users << " users";
      } catch (const RunError& error) {
        EXPECT_EQ(error.code(), kDiskReadError);
      }
    }
  }
  WriteFile("USERFILE.DAT", "short");
  EXPECT_THROW(ScanBoardUserNames(t.services, options, [](const std::string&) {}), RunError);
}

TEST_F(BoardFileTest, ScanGivesTrimmedUpperCaseNamesOfEveryUserRecord) {
  // Byte 0x81 must come back as 0x9A, so upper-casing reaches beyond ASCII. An empty name is still
  // passed on, which keeps the names in step with the records.
  WriteFile("USERFILE.DAT", BoardRecord("record zero", 0) + BoardRecord("  john doe\t", 1) +
                                BoardRecord("m\x81ller and a very long tail", 2) +
                                BoardRecord("", 3));
  std::vector<std::string> names;
  ScanBoardUserNames(t.services, options, [&](const std::string& name) { names.push_back(name); });
  EXPECT_EQ(names, (std::vector<std::string>{"JOHN DOE", "M\x9aLLER AND A VERY LO", ""}));
  EXPECT_EQ(t.console.text(), "Reading user database\n");
}

}  // namespace
}  // namespace zentary
