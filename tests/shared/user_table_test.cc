#include "shared/user_table.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "shared/user_sorts.h"
#include "support/memory_console.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"
#include "support/users.h"

namespace zentary {
namespace {

using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::User;
using testing::Users;
using testing::WriteFile;

TEST(UserTableFileTest, RecordLayoutAndRoundTrip) {
  ScratchDirectory dir;
  TestServices t;
  UserTable table;
  UserStatRecord user = User({"JOHN SMITH", 0x1234});
  user.UserNumber = 0xBEEF;
  user.Messages = 2;
  user.Uploads = 3;
  user.Downloads = 4;
  user.DoorsOpened = 5;
  user.CarrierDrops = 65535;
  user.SecurityViolations = 7;
  table.Append(user);
  SaveUserTable(t.services, table, true, BoardLock());
  std::string expected = std::string(
                             "\x14JOHN SMITH          \xEF\xBE\x34\x12\x02\0\x03\0\x04\0\x05\0"
                             "\xFF\xFF\x07\0\x01",
                             38) +
                         std::string(23, '\0');
  EXPECT_EQ(ReadFile("Zentary.DAT"), expected);

  LoadUserTable(t.services, table);
  ASSERT_EQ(table.UserCount(), 1);
  EXPECT_EQ(table[1].Name, "JOHN SMITH          ");
  EXPECT_EQ(table[1].CarrierDrops, 65535);
  EXPECT_EQ(table[0].Name, "");
  EXPECT_EQ(table[0].Calls, 0);
}

TEST(UserTableFileTest, ShortNamesLoadAsStoredAndSaveBlankFilled) {
  ScratchDirectory dir;
  TestServices t;
  std::string record(61, 'x');
  record[0] = 5;
  record.replace(1, 5, "ALICE");
  std::string longName(61, '\0');
  longName[0] = 30;  // more than a name holds
  longName.replace(1, 20, "ABCDEFGHIJKLMNOPQRST");
  WriteFile("Zentary.DAT", record + longName);
  UserTable table;
  LoadUserTable(t.services, table);
  ASSERT_EQ(table.UserCount(), 2);
  EXPECT_EQ(table[1].Name, "ALICE");
  EXPECT_EQ(table[2].Name, "ABCDEFGHIJKLMNOPQRST");
  SaveUserTable(t.services, table, true, BoardLock());
  EXPECT_EQ(ReadFile("Zentary.DAT").substr(0, 21), "\024ALICE               ");
}

TEST(UserTableFileTest, EmptyTableMakesAnEmptyFile) {
  ScratchDirectory dir;
  TestServices t;
  UserTable table;
  SaveUserTable(t.services, table, true, BoardLock());
  EXPECT_EQ(ReadFile("Zentary.DAT"), "");
  LoadUserTable(t.services, table);
  EXPECT_EQ(table.UserCount(), 0);
}

TEST(UserTableFileTest, AnIncompleteRecordIsError100AndTheFileStays) {
  ScratchDirectory dir;
  TestServices t;
  // One whole record and 30 bytes of a second: the good first record does not save the load from
  // failing.
  std::string bytes = EncodeDiskUserRecord(User({"A", 1})) + std::string(30, 'z');
  WriteFile("Zentary.DAT", bytes);
  UserTable table;
  try {
    LoadUserTable(t.services, table);
    FAIL();
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 100);
    EXPECT_STREQ(error.what(), "Runtime error 100: disk read error: Zentary.DAT");
  }
  EXPECT_EQ(ReadFile("Zentary.DAT"), bytes);
}

TEST(UserTableFileTest, PurgeMarkedUsersLeftOutOnlyWithoutWriteAll) {
  ScratchDirectory dir;
  TestServices t;
  UserTable table;
  table = Users({{"KEEP", 1, 0, 40000}, {"GONE", 1}});
  table[2].PurgeMark = true;
  SaveUserTable(t.services, table, false, BoardLock());
  LoadUserTable(t.services, table);
  ASSERT_EQ(table.UserCount(), 1);
  EXPECT_EQ(table[1].CarrierDrops, 40000);
  table.Append(User({"GONE", 1})).PurgeMark = true;
  SaveUserTable(t.services, table, true, BoardLock());
  LoadUserTable(t.services, table);
  EXPECT_EQ(table.UserCount(), 2);
}

// Lists names and call counts in table order. Names are not trimmed, so a stored trailing blank
// shows up, as in "ANN 1".
std::string Order(const UserTable& table) {
  std::string out;
  for (int i = 1; i <= table.UserCount(); ++i) {
    out += (i > 1 ? " " : "") + table[i].Name + std::to_string(table[i].Calls);
  }
  return out;
}

TEST(UserSortsTest, SortByCallsIfNeededSortsOnlyAnUnorderedTable) {
  MemoryConsole console;
  // Equal neighbours such as B7 and C7 count as ordered, so the table is left alone and the
  // console is not cleared.
  UserTable ordered = Users({{"A", 9}, {"B", 7}, {"C", 7}, {"D", 3}});
  SortByCallsIfNeeded(console, ordered);
  EXPECT_EQ(Order(ordered), "A9 B7 C7 D3");
  EXPECT_EQ(console.clears(), 0);

  UserTable unordered = Users({{"A", 5}, {"B", 5}, {"C", 7}});
  SortByCallsIfNeeded(console, unordered);
  EXPECT_EQ(Order(unordered), "C7 A5 B5");
  EXPECT_EQ(console.clears(), 1);
}

TEST(UserSortsTest, ShellSortGapsMoveEqualKeys) {
  // With 6 users the gaps are 2 then 1; the gap-2 pass carries E past the equal B.
  MemoryConsole console;
  // Gap 2 turns A1 B3 C2 D2 E3 F4 into E3 F4 C2 B3 A1 D2, and gap 1 then gives the order expected
  // below. A stable sort would keep B3 before E3.
  UserTable table = Users({{"A", 1}, {"B", 3}, {"C", 2}, {"D", 2}, {"E", 3}, {"F", 4}});
  SortByCalls(console, table, table.UserCount());
  EXPECT_EQ(Order(table), "F4 E3 B3 C2 D2 A1");
}

TEST(UserSortsTest, SortByNameComparesBytesAsStored) {
  MemoryConsole console;
  UserTable table =
      Users({{"BOB", 1}, {"ANNA", 1}, {"\201BER", 1}, {"ANN", 1}, {"ANN ", 1}, {"Zed", 1}});
  SortByName(console, table, table.UserCount());
  // A name sorts before its own extensions, and a blank (32) before A (65). Byte \201 is 129 and
  // comes last; compared as signed characters it would come first.
  EXPECT_EQ(Order(table), "ANN1 ANN 1 ANNA1 BOB1 Zed1 \201BER1");
  EXPECT_EQ(table[0].Name, "");
}

}  // namespace
}  // namespace zentary
