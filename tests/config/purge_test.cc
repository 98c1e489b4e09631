#include "config/purge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "config/menu_entries.h"
#include "platform/run_error.h"
#include "support/board_user_records.h"
#include "support/call_text.h"
#include "support/install_fixture.h"
#include "support/users.h"
#include "support/zentary_in_process.h"

namespace zentary::testing {
namespace {

// One extra record, written with 0 instead of 1, stands in front of the given names, so even an
// empty list gives a file with one record.
std::string BoardFile(std::initializer_list<std::string> names) {
  std::string file = BoardRecord("NOT A USER", 0);
  for (const std::string& name : names) file += BoardRecord(name, 1);
  return file;
}

class PurgeTest : public InstallFixture {
 protected:
  // Name (trimmed) to carrier drops of every user of Zentary.DAT, and the names in file order.
  std::map<std::string, std::uint16_t> SavedDrops(std::vector<std::string>* order = nullptr) {
    // Loading into a fresh table makes the result depend on the file alone, not on state.users.
    UserTable saved;
    LoadUserTable(services, saved);
    std::map<std::string, std::uint16_t> drops;
    for (int i = 1; i <= saved.UserCount(); ++i) {
      EXPECT_EQ(saved[i].Name.size(), 20u);
      // The file fills names with blanks to 20. For an all-blank name find_last_not_of gives npos,
      // and npos + 1 wraps to 0, which leaves an empty name.
      std::string name = saved[i].Name.substr(0, saved[i].Name.find_last_not_of(' ') + 1);
      // Users with equal names share one map entry and the last one wins; only the order list
      // shows both.
      drops[name] = saved[i].CarrierDrops;
      if (order != nullptr) order->push_back(name);
    }
    return drops;
  }
};

TEST_F(PurgeTest, KeepsEveryUserTheBoardKnowsAndRemovesTheOthersFromFileAndMemory) {
  // The board names come in any case and with blanks around them; CARL stands there twice.
  WriteFile("USERFILE.DAT",
            BoardFile({"carl", "  Ann Smith  ", "bob", "CARL", "\x82lan", "BIG DROPPER", "TWIN"}));
  state.users = Users({
      {"CARL", 50},
      {"DAVE", 40, 0, 3},             // deleted by the board
      {"bob", 30},                    // lower case in the data file
      {" ANN SMITH", 20},             // a leading blank
      {"BIG DROPPER", 10, 0, 40000},  // beyond the old mark's range
      {"GONE DROPPER", 9, 0, 40000},  // deleted, with as many drops
      {"\x82LAN", 8},                 // é of code page 437
      {"TWIN", 7},
      {"twin  ", 6},  // the same name once normalized
      {"ZED", 5},     // deleted
  });

  ASSERT_TRUE(PurgeAgainstBoardUserFile(services, state.options, state.users, BoardLock()));

  std::vector<std::string> order;
  std::map<std::string, std::uint16_t> drops = SavedDrops(&order);
  EXPECT_EQ(order, (std::vector<std::string>{"CARL", "BOB", "ANN SMITH", "BIG DROPPER", "\x90LAN",
                                             "TWIN", "TWIN"}));
  EXPECT_EQ(drops["BIG DROPPER"], 40000);  // kept, the count unchanged
  // Memory matches the file: the purged users are gone, nobody carries the mark.
  ASSERT_EQ(state.users.UserCount(), 7);
  for (int i = 1; i <= state.users.UserCount(); ++i) {
    EXPECT_FALSE(state.users[i].PurgeMark) << i;
    EXPECT_EQ(state.users[i].Name, order[static_cast<std::size_t>(i - 1)]);
  }
}

TEST_F(PurgeTest, KeepsLongNamesAsTheCompileCutThemFromTheLog) {
  // Names of 18 to 25 characters, logged with the usual stamp (a blank before the time: the
  // compile keeps 19 characters of a long name) and without it (20 kept); every one of them
  // is a user of the board, but one caller the board has deleted.
  struct Stamp {
    const char* stamp;
    std::string base;
    std::size_t kept;
  };
  const Stamp stamps[] = {{" 14:02 ", "Maximilian Schneider-Vogt", 19},
                          {"14:02 ", "Konstantin Oberhauser-Lenz", 20}};
  std::string log;
  std::string board = BoardRecord("NOT A USER", 0);
  std::vector<std::string> compiled;
  for (const Stamp& s : stamps) {
    for (std::size_t length = 18; length <= 25; ++length) {
      std::string name = char('A' + length - 18) + s.base.substr(1, length - 1);
      log += CrLfJoined({SeparatorLine(), LogOnLine(s.stamp, name, "1", " 2400 BAUD"),
                         "14:30 Logged off normally"});
      board += BoardRecord(name, 1);
      std::string upper = name.substr(0, std::min(length, s.kept));
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      compiled.push_back(upper);
    }
  }
  log += ShortCall("Deleted Caller Of The Board");
  WriteFile("ACTIVITY.LOG", log);
  WriteFile("USERFILE.DAT", board);
  RunZentary();
  LoadUserTable(services, state.users);
  ASSERT_EQ(state.users.UserCount(), 17);

  ASSERT_TRUE(PurgeAgainstBoardUserFile(services, state.options, state.users, BoardLock()));

  std::map<std::string, std::uint16_t> kept = SavedDrops();
  EXPECT_EQ(kept.size(), compiled.size());
  for (const std::string& name : compiled) EXPECT_EQ(kept.count(name), 1u) << name;
  EXPECT_EQ(kept.count("DELETED CALLER OF T"), 0u);
}

TEST_F(PurgeTest, MissingBoardFileIsReportedByItsNameAloneAndChangesNothing) {
  state.options.UserFilePath = "board\\";
  state.users = Users({{"dave", 1}});
  SaveUserTable(services, state.users, true, BoardLock());
  const std::string before = ReadFile("Zentary.DAT");
  EXPECT_FALSE(PurgeAgainstBoardUserFile(services, state.options, state.users, BoardLock()));
  std::string log = ReadFile("Zentary.ERR");
  EXPECT_EQ(log.substr(log.find("\r\n") + 2), "User data file missing! USERFILE.DAT\r\n");
  EXPECT_EQ(ReadFile("Zentary.DAT"), before);
  ASSERT_EQ(state.users.UserCount(), 1);
  EXPECT_EQ(state.users[1].Name, "dave");
  EXPECT_FALSE(state.users[1].PurgeMark);
}

TEST_F(PurgeTest, AnEmptyTableWritesAnEmptyDataFile) {
  WriteFile("USERFILE.DAT", BoardFile({"ANN"}));
  ASSERT_TRUE(PurgeAgainstBoardUserFile(services, state.options, state.users, BoardLock()));
  ASSERT_TRUE(FileExists("Zentary.DAT"));
  EXPECT_EQ(ReadFile("Zentary.DAT"), "");
  EXPECT_EQ(state.users.UserCount(), 0);
}

TEST_F(PurgeTest, ABoardFileOfPartRecordsIsARunTimeErrorAndTheDataFileStays) {
  WriteFile("USERFILE.DAT", BoardFile({"ANN"}) + "short");
  state.users = Users({{"ANN", 1}, {"BOB", 1}});
  SaveUserTable(services, state.users, true, BoardLock());
  const std::string before = ReadFile("Zentary.DAT");
  try {
    PurgeAgainstBoardUserFile(services, state.options, state.users, BoardLock());
    FAIL() << "an incomplete record must fail";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 100);
  }
  EXPECT_EQ(ReadFile("Zentary.DAT"), before);
}

TEST_F(PurgeTest, TheScreenShowsTheTextsAndPurgesOnlyAfterYes) {
  WriteFile("USERFILE.DAT", BoardFile({"ANN"}));
  state.users = Users({{"ANN", 2}, {"BOB", 1}});
  SaveUserTable(services, state.users, true, BoardLock());  // the purge reads the file afresh
  const std::string saved = ReadFile("Zentary.DAT");
  // Enter answers the default N, and any key but Y, N and Enter is ignored.
  Type({'x', kKeyEscape, kKeyEnter});
  PurgeDeletedUsers(state);
  const ScreenImage& shown = backend.shownAtKey().at(0);
  const char* lines[] = {
      "This function compares Zentary's data file with the Wildcat's",
      "user data file (USERFILE.DAT) and purges any users who have been",
      "deleted from the Wildcat user file.  You must run WCRepair after",
      "deleting users and before running this option in order for it to",
      "work.  (No harm will result otherwise.)",
  };
  for (int row = 1; row <= 5; ++row) {
    std::string line = lines[row - 1];
    EXPECT_EQ(shown.TextAt(row, 1, static_cast<int>(line.size())), line);
  }
  EXPECT_EQ(shown.TextAt(12, 1, 57), "Is it OK to purge deleted users from the data file?  [N] ");
  EXPECT_EQ(shown.At(12, 1).attr, 0x0F);
  EXPECT_EQ(state.users.UserCount(), 2);
  EXPECT_EQ(ReadFile("Zentary.DAT"), saved);

  Type({'y'});
  PurgeDeletedUsers(state);
  EXPECT_NE(screen.image().RowText(1).find("Reading user database"), std::string::npos);
  EXPECT_EQ(SavedDrops().size(), 1u);
  ASSERT_EQ(state.users.UserCount(), 1);
  EXPECT_EQ(state.users[1].Name, "ANN");
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

TEST(KeepBoardUserTest, FindsEveryPositionAndEveryDuplicate) {
  // Each name of a sorted table is found by the binary search, wherever it stands; names
  // missing between them find nothing.
  for (int count = 1; count <= 9; ++count) {
    UserTable users;
    for (int i = 0; i < count; ++i) {
      UserStatRecord user;
      // The names are every second letter from B on, and the probes below are the letters between
      // and around them. With three users the table holds B, D and F, and the probes are A, C, E
      // and G.
      user.Name = std::string(1, static_cast<char>('B' + 2 * i));
      user.PurgeMark = true;
      users.Append(user);
    }
    for (int i = 0; i <= count; ++i) {
      KeepBoardUser(users, std::string(1, static_cast<char>('A' + 2 * i)));
    }
    // The misses are checked while all marks are still set; the hits that follow clear them one by
    // one.
    for (int i = 1; i <= count; ++i) EXPECT_TRUE(users[i].PurgeMark) << count << " " << i;
    for (int i = 1; i <= count; ++i) {
      KeepBoardUser(users, users[i].Name);
      EXPECT_FALSE(users[i].PurgeMark) << count << " " << i;
    }
  }
  UserTable twins;
  for (const char* name : {"A", "B", "B", "B", "B", "C"}) {
    UserStatRecord user;
    user.Name = name;
    user.PurgeMark = true;
    twins.Append(user);
  }
  // B fills places 2 to 5 of 6. Wherever the search lands among them, the marks on both sides must
  // be cleared too, and the clearing must stop at A and C.
  KeepBoardUser(twins, "B");
  std::string marks;
  for (int i = 1; i <= twins.UserCount(); ++i) marks += twins[i].PurgeMark ? 'M' : '-';
  EXPECT_EQ(marks, "M----M");
}

TEST(NormalizedUserNameTest, CutsTrimsAndUpperCases) {
  EXPECT_EQ(NormalizedUserName("  john smith\t"), "JOHN SMITH");
  EXPECT_EQ(NormalizedUserName("JOHN SMITH          "), "JOHN SMITH");
  EXPECT_EQ(NormalizedUserName("abcdefghijklmnopqrstuvwxyz"), "ABCDEFGHIJKLMNOPQRST");
  // The x lies beyond the twentieth character. The result is empty only because the cut comes
  // before the trimming; the other way round it would be "X".
  EXPECT_EQ(NormalizedUserName("                    x"), "");
  // Octal escapes stop after three digits. A hex escape would take the following "be" as further
  // digits.
  EXPECT_EQ(NormalizedUserName("\201ber"), "\232BER");
}

}  // namespace
}  // namespace zentary::testing
