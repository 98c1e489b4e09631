// The built zentary writing its list files: the set of files of a run with the default
// options, their bytes against fixtures, and the ends of runs whose list files cannot be
// written or whose board user file is broken.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shared/options.h"
#include "support/board_user_records.h"
#include "support/call_text.h"
#include "support/run_program.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

const std::string kFixtures = std::string(ZENTARY_SOURCE_DIR) + "/tests/fixtures/lists/";

// The default options with a board name.
OptionsRecord BoardOptions() {
  OptionsRecord options = DefaultOptions();
  options.Version = kOptionsVersion;
  options.BoardName = "SAMPLE BOARD";
  return options;
}

// A small board: four callers with a mix of activities, a user file of five users, and the
// options file.
void WriteBoard(const OptionsRecord& options = BoardOptions()) {
  WriteFile("Zentary.OPT", FormatOptionsFile(options));
  std::string log;
  for (int i = 0; i < 4; ++i) {
    log += CallWithActivities("John Doe", 2, {"Left a one line message", "Downloaded GAMES.ZIP"});
  }
  log += CallWithActivities("John Doe", 2, {"Uploaded NEWS.TXT", "Opened * DOOR 3"}, false);
  for (int i = 0; i < 3; ++i) log += CallWithActivities("Mary Ann Smith", 3, {"Uploaded PIC.GIF"});
  log += CallWithActivities("Mary Ann Smith", 3, {"Security violation: wrong password"}, false);
  log += CallWithActivities("Christopher Jones", 4, {"Downloaded A.ZIP", "Downloaded B.ZIP"});
  log += CallWithActivities("Peter Pan", 5, {"Opened * DOOR 1", "Opened * DOOR 2"});
  WriteFile("ACTIVITY.LOG", log);
  std::string users = BoardRecord("SYSOP'S RECORD", 0);
  for (const char* name :
       {"Old Timer", "John Doe", "Mary Ann Smith", "Christopher Jones", "Peter Pan"}) {
    users += BoardRecord(name, static_cast<std::uint16_t>(users.size() / 258 + 10), ' ');
  }
  WriteFile("USERFILE.DAT", users);
}

std::vector<std::string> ListNames() {
  std::vector<std::string> names;
  for (const char* base :
       {"ZentyALL", "ZentyBOT", "ZentyCAL", "ZentyDNL", "ZentyDOR", "ZentyDRP", "ZentyMES",
        "ZentyNEW", "ZentySEC", "ZentyTOP", "ZentyTR1", "ZentyTR2", "ZentyTR3", "ZentyUPL"}) {
    names.push_back(std::string(base) + ".ASC");
    names.push_back(std::string(base) + ".SCR");
  }
  return names;
}

// Sets a file's modification time `seconds` from now; HasTime tells whether it still has it.
void SetTime(const std::string& path, int seconds) {
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(seconds));
}
bool HasTime(const std::string& path, int seconds) {
  auto wanted = std::filesystem::file_time_type::clock::now() + std::chrono::seconds(seconds);
  auto difference = std::filesystem::last_write_time(path) - wanted;
  return difference < std::chrono::seconds(5) && difference > -std::chrono::seconds(5);
}

std::string Joined(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
  return out;
}

TEST(ZentaryListsTest, DefaultRunWritesEveryListPlainAndInColour) {
  ScratchDirectory dir;
  WriteBoard();
  ProgramResult run = RunProgram(ZENTARY_PROGRAM);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::vector<std::string> expected = ListNames();
  for (const char* own : {"ACTIVITY.LOG", "USERFILE.DAT", "Zentary.DAT", "Zentary.HIS",
                          "Zentary.LCK", "Zentary.OPT", "Zentary.SIZ"}) {
    expected.push_back(own);
  }
  EXPECT_EQ(ListDirectory(), Joined(expected));
  EXPECT_NE(run.out.find("Writing report files.\nReading user database\nReading user database\n"),
            std::string::npos)
      << run.out;

  for (const char* fixture : {"ZentyCAL.ASC", "ZentyTOP.ASC", "ZentyNEW.ASC", "ZentyTR1.SCR"}) {
    EXPECT_EQ(ReadFile(fixture), ReadFile(kFixtures + fixture)) << fixture;
  }
  for (const std::string& name : ListNames()) {
    bool colour = name.ends_with(".SCR");
    EXPECT_EQ(ReadFile(name).find('\x1b') != std::string::npos, colour) << name;
  }

  // A run without new calls, with every list newer than the options, writes no list file.
  SetTime("Zentary.OPT", -60);
  for (const std::string& name : ListNames()) SetTime(name, -30);
  run = RunProgram(ZENTARY_PROGRAM);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.find("Writing report files."), std::string::npos);
  for (const std::string& name : ListNames()) EXPECT_TRUE(HasTime(name, -30)) << name;
}

// Without new calls the lists are still written when they are due: a list file missing or not
// newer than the options (a save in zentinst), or --lists.
TEST(ZentaryListsTest, ARunWithoutNewCallsWritesTheListsWhenTheyAreDue) {
  ScratchDirectory dir;
  WriteBoard();
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM).exitCode, 0);
  const struct {
    const char* why;
    std::function<void()> make;
  } cases[] = {
      {"a list file is missing", [] { ::unlink("ZentyTR2.SCR"); }},
      {"a list is older than the options", [] { SetTime("ZentyDOR.ASC", -90); }},
      {"the options were saved after the lists", [] { SetTime("Zentary.OPT", 0); }},
      {"--lists", [] {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SetTime("Zentary.OPT", -60);
    for (const std::string& name : ListNames()) SetTime(name, -30);
    c.make();
    ProgramResult run = RunProgram(ZENTARY_PROGRAM, std::string(c.why) == "--lists"
                                                        ? std::vector<std::string>{"--lists"}
                                                        : std::vector<std::string>{});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Writing report files."), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Updating "), std::string::npos);  // no new calls
    for (const std::string& name : ListNames()) EXPECT_FALSE(HasTime(name, -30)) << name;
    EXPECT_EQ(ReadFile("ZentyCAL.ASC"), ReadFile(kFixtures + "ZentyCAL.ASC"));
  }
  // A switched-off list is not missed.
  OptionsRecord options = BoardOptions();
  options.Lists[kDoorUsers].Number = 0;
  options.Triples[1].Number = 0;
  WriteFile("Zentary.OPT", FormatOptionsFile(options));
  ::unlink("ZentyDOR.ASC");
  ::unlink("ZentyTR2.SCR");
  SetTime("Zentary.OPT", -60);
  for (const std::string& name : ListNames()) {
    if (FileExists(name)) SetTime(name, -30);
  }
  ProgramResult run = RunProgram(ZENTARY_PROGRAM);
  EXPECT_EQ(run.out.find("Writing report files."), std::string::npos) << run.out;
  EXPECT_FALSE(FileExists("ZentyDOR.ASC"));
}

TEST(ZentaryListsTest, ReadOnlyListFileEndsTheRunWithError5AndKeepsEveryFile) {
  if (!CanRunAsNobody()) GTEST_SKIP() << "needs root to run as another user";
  ScratchDirectory dir;
  ::chmod(dir.path().c_str(), 0777);
  WriteBoard();
  WriteFile("ZentyMES.ASC", "old posters");
  ::chmod("ZentyMES.ASC", 0444);
  RunOptions options;
  options.asNobody = true;
  ProgramResult run = RunProgram(ZENTARY_PROGRAM, options);
  EXPECT_EQ(run.exitCode, 5) << run.out;
  EXPECT_NE(run.out.find("Runtime error 5"), std::string::npos) << run.out;
  EXPECT_EQ(ReadFile("ZentyMES.ASC"), "old posters");
  // The calls were counted; Zentary.LST tells that the lists are not all written.
  EXPECT_EQ(ListDirectory(),
            "ACTIVITY.LOG USERFILE.DAT Zentary.DAT Zentary.HIS Zentary.LCK Zentary.LST "
            "Zentary.OPT "
            "Zentary.SIZ ZentyCAL.ASC ZentyCAL.SCR ZentyMES.ASC");
}

// A run that counted calls and then could not write every list: once the list may be written
// again, the next run writes them all although it finds no new call, also where the lists
// that stayed are newer than the options.
TEST(ZentaryListsTest, ListsThatARunLeftUnwrittenAreWrittenByTheNextRunWithoutNewCalls) {
  if (!CanRunAsNobody()) GTEST_SKIP() << "needs root to run as another user";
  ScratchDirectory dir;
  ::chmod(dir.path().c_str(), 0777);
  WriteBoard();
  const std::string log = ReadFile("ACTIVITY.LOG");
  // Up to the separator line of the last call, Peter Pan's.
  const std::size_t lastLine = log.rfind('\n', log.find("Peter Pan")) + 1;
  WriteFile("ACTIVITY.LOG", log.substr(0, log.rfind('\n', lastLine - 2) + 1));
  RunOptions asNobody;
  asNobody.asNobody = true;
  ASSERT_EQ(RunProgram(ZENTARY_PROGRAM, asNobody).exitCode, 0);
  std::map<std::string, std::string> old;
  for (const std::string& name : ListNames()) old[name] = ReadFile(name);
  SetTime("Zentary.OPT", -60);
  for (const std::string& name : ListNames()) SetTime(name, -30);

  // The last call arrives; the best users' list may not be written.
  WriteFile("ACTIVITY.LOG", log);
  ::chmod("ZentyTOP.ASC", 0444);
  ProgramResult failed = RunProgram(ZENTARY_PROGRAM, asNobody);
  ASSERT_EQ(failed.exitCode, 5) << failed.out;
  EXPECT_NE(failed.out.find("Runtime error 5: access denied: ZentyTOP.ASC"), std::string::npos);
  EXPECT_EQ(ReadFile("ZentyTOP.ASC"), old["ZentyTOP.ASC"]);
  EXPECT_EQ(ReadFile("ZentyTR1.ASC"), old["ZentyTR1.ASC"]);  // not reached
  EXPECT_TRUE(FileExists("Zentary.LST"));

  ::chmod("ZentyTOP.ASC", 0644);
  ProgramResult next = RunProgram(ZENTARY_PROGRAM, asNobody);
  EXPECT_EQ(next.exitCode, 0) << next.out;
  EXPECT_EQ(next.out.find("Updating "), std::string::npos) << next.out;  // no new call
  EXPECT_NE(next.out.find("Writing report files."), std::string::npos) << next.out;
  for (const std::string& name : ListNames()) EXPECT_FALSE(HasTime(name, -30)) << name;
  EXPECT_NE(ReadFile("ZentyDOR.ASC"), old["ZentyDOR.ASC"]);  // Peter Pan's doors
  EXPECT_FALSE(FileExists("Zentary.LST"));

  // Written, the lists are no longer due.
  for (const std::string& name : ListNames()) SetTime(name, -30);
  ProgramResult quiet = RunProgram(ZENTARY_PROGRAM, asNobody);
  EXPECT_EQ(quiet.out.find("Writing report files."), std::string::npos) << quiet.out;
}

TEST(ZentaryListsTest, MissingOutputDirectoryIsError3AndTheNextRunWritesTheLists) {
  ScratchDirectory dir;
  OptionsRecord options = BoardOptions();
  options.OutputPath = "lists/";
  WriteBoard(options);
  ProgramResult run = RunProgram(ZENTARY_PROGRAM);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.out.find("Runtime error 3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("lists/ZentyCAL.ASC"), std::string::npos) << run.out;
  EXPECT_EQ(ListDirectory(),
            "ACTIVITY.LOG USERFILE.DAT Zentary.DAT Zentary.HIS Zentary.LCK Zentary.LST "
            "Zentary.OPT "
            "Zentary.SIZ");
  const std::string totals = ReadFile("Zentary.DAT");

  // The totals were saved; once the directory is there, a run without new calls catches up.
  std::filesystem::create_directory("lists");
  run = RunProgram(ZENTARY_PROGRAM);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.find("Updating "), std::string::npos) << run.out;
  EXPECT_EQ(ReadFile("Zentary.DAT"), totals);
  EXPECT_EQ(ListDirectory("lists"), Joined(ListNames()));
  EXPECT_FALSE(FileExists("Zentary.LST"));
  for (const char* fixture : {"ZentyCAL.ASC", "ZentyTOP.ASC", "ZentyTR1.SCR"}) {
    EXPECT_EQ(ReadFile(std::string("lists/") + fixture), ReadFile(kFixtures + fixture)) << fixture;
  }
}

TEST(ZentaryListsTest, BoardUserFileOfIncompleteRecordsIsError100BeforeTheNewestUsersFile) {
  ScratchDirectory dir;
  WriteBoard();
  WriteFile("USERFILE.DAT", ReadFile("USERFILE.DAT") + "torn");
  ProgramResult run = RunProgram(ZENTARY_PROGRAM);
  EXPECT_EQ(run.exitCode, 100);
  EXPECT_NE(run.out.find("Runtime error 100"), std::string::npos) << run.out;
  std::string files = ListDirectory();
  EXPECT_NE(files.find("ZentySEC.SCR"), std::string::npos);
  EXPECT_EQ(files.find("ZentyNEW"), std::string::npos) << files;
  EXPECT_EQ(files.find("tmp"), std::string::npos) << files;
}

TEST(ZentaryListsTest, MissingBoardUserFileIsReportedAndTheListsAreWritten) {
  ScratchDirectory dir;
  WriteBoard();
  ::unlink("USERFILE.DAT");
  ProgramResult run = RunProgram(ZENTARY_PROGRAM);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("User data file missing! USERFILE.DAT"), std::string::npos);
  EXPECT_NE(ReadFile("ZentyNEW.ASC").find("TOP 0 SAMPLE BOARD NEWEST USERS"), std::string::npos);
  EXPECT_TRUE(FileExists("ZentyTR3.SCR"));
  EXPECT_NE(ReadFile("Zentary.ERR").find("User data file missing! USERFILE.DAT"),
            std::string::npos);
}

// A directory that fills its 40-character field names that directory, in the Linux and the DOS
// form: the log and the user file are read from there and every list is written there.
TEST(ZentaryListsTest, FullDirectoryFieldsNameTheirDirectories) {
  for (const char separator : {'/', '\\'}) {
    SCOPED_TRACE(std::string("separator ") + separator);
    ScratchDirectory dir;
    // 40 characters each, none ending in a separator.
    const std::string logs =
        std::string("board") + separator + "activity_logs_of_the_board_1234567";
    const std::string lists =
        std::string("board") + separator + "bulletins_for_the_callers_of_b1234";
    const std::string users =
        std::string("board") + separator + "users_of_the_board_123456789012345";
    ASSERT_EQ(logs.size(), kPathLength);
    ASSERT_EQ(lists.size(), kPathLength);
    ASSERT_EQ(users.size(), kPathLength);
    OptionsRecord options = BoardOptions();
    options.ActivityLogPath = logs;
    options.OutputPath = lists;
    options.UserFilePath = users;
    WriteBoard(options);
    for (const std::string* folder : {&logs, &lists, &users}) {
      std::string host = *folder;
      std::replace(host.begin(), host.end(), '\\', '/');
      std::filesystem::create_directories(host);
    }
    std::filesystem::rename("ACTIVITY.LOG",
                            "board/activity_logs_of_the_board_1234567/ACTIVITY.LOG");
    std::filesystem::rename("USERFILE.DAT",
                            "board/users_of_the_board_123456789012345/USERFILE.DAT");
    ProgramResult run = RunProgram(ZENTARY_PROGRAM);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("not found"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("missing"), std::string::npos) << run.out;
    EXPECT_EQ(ListDirectory("board/bulletins_for_the_callers_of_b1234"), Joined(ListNames()));
    EXPECT_EQ(ListDirectory("board"),
              "activity_logs_of_the_board_1234567 bulletins_for_the_callers_of_b1234 "
              "users_of_the_board_123456789012345");
    EXPECT_NE(ReadFile("board/bulletins_for_the_callers_of_b1234/ZentyNEW.ASC").find("TOP 5 "),
              std::string::npos);
    // The options file keeps the field's 40 characters.
    EXPECT_NE(ReadFile("Zentary.OPT").find("\r\n" + lists + "\r\n"), std::string::npos);
  }
}

// A hand-edited directory line longer than its field is said on the console and in the error
// log; it is still cut to the field, as the options file has always been read. Blanks beyond
// the field lose nothing and are not reported.
TEST(ZentaryListsTest, DirectoryLinesLongerThanTheirFieldAreReported) {
  ScratchDirectory dir;
  WriteBoard();
  std::string file = FormatOptionsFile(BoardOptions());
  // Lines 3 to 5: the log's directory, the output directory, the user file's directory.
  const std::string longLogs = std::string(40, 'L') + "ONGER";
  const std::string blanks = std::string(40, 'B') + "      ";
  const std::string lines = "SAMPLE BOARD\r\n\r\n\r\n\r\n";
  file.replace(file.find(lines), lines.size(),
               "SAMPLE BOARD\r\n" + longLogs + "\r\n" + blanks + "\r\n\r\n");
  WriteFile("Zentary.OPT", file);
  std::filesystem::create_directory(std::string(40, 'L'));
  std::filesystem::rename("ACTIVITY.LOG", std::string(40, 'L') + "/ACTIVITY.LOG");
  std::filesystem::create_directory(std::string(40, 'B'));
  ProgramResult run = RunProgram(ZENTARY_PROGRAM);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  const std::string report = "Zentary.OPT line 3: directory longer than 40 characters, cut to 40.";
  EXPECT_NE(run.out.find("\a\n" + report + "\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("line 4"), std::string::npos) << run.out;
  EXPECT_NE(ReadFile("Zentary.ERR").find(report), std::string::npos);
  // Cut, as before: the log is read from the directory of the first 40 characters.
  EXPECT_NE(run.out.find("Adding  JOHN DOE"), std::string::npos) << run.out;
  EXPECT_TRUE(FileExists(std::string(40, 'B') + "/ZentyCAL.ASC"));
}

}  // namespace
}  // namespace zentary::testing
