// A change zentinst makes to the table shows in every bulletin at the next run of zentary,
// also when that run compiles no call: a purged user leaves the all-time lists and the period
// bulletins at once.

#include <gtest/gtest.h>

#include <string>

#include "board/board_lock.h"
#include "config/purge.h"
#include "shared/options.h"
#include "shared/user_table.h"
#include "support/board_user_records.h"
#include "support/call_text.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

TEST(PurgeThenRunTest, APurgedUserLeavesEveryBulletinAtTheNextRunWithoutCalls) {
  ScratchDirectory dir;
  OptionsRecord options = DefaultOptions();
  options.Version = kOptionsVersion;
  options.BoardName = "SAMPLE BOARD";
  WriteFile("Zentary.OPT", FormatOptionsFile(options));
  WriteFile("Zentary.PER", "ZentyTCA today callers 10\r\nZentyLST last 10\r\n");
  WriteFile("ACTIVITY.LOG", CallWithActivities("John Doe", 2, {"Uploaded NEWS.TXT"}) +
                                CallWithActivities("Gone Away", 3, {"Uploaded PIC.GIF"}));
  WriteFile("USERFILE.DAT", BoardRecord("SYSOP'S RECORD", 0) + BoardRecord("John Doe", 10));
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM, {"--quiet"}).exitCode, 0);
  const char* kBulletins[] = {"ZentyCAL.ASC", "ZentyUPL.SCR", "ZentyTOP.ASC", "ZentyALL.ASC",
                              "ZentyTR1.SCR", "ZentyTCA.ASC", "ZentyTCA.SCR", "ZentyLST.ASC"};
  for (const char* name : kBulletins) {
    ASSERT_NE(ReadFile(name).find("GONE AWAY"), std::string::npos) << name;
  }

  TestServices t;
  UserTable users;
  LoadUserTable(t.services, users);
  ASSERT_TRUE(PurgeAgainstBoardUserFile(t.services, options, users, BoardLock()))
      << t.console.text();
  const ProgramResult run = RunProgram(ZENTARY_PROGRAM, {"--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  for (const char* name : kBulletins) {
    const std::string bulletin = ReadFile(name);
    EXPECT_EQ(bulletin.find("GONE AWAY"), std::string::npos) << name;
    EXPECT_NE(bulletin.find("JOHN DOE"), std::string::npos) << name;
  }
  EXPECT_FALSE(FileExists("Zentary.LST"));
}

}  // namespace
}  // namespace zentary::testing
