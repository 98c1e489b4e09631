#include "config/user_record_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/menu_entries.h"
#include "config/printed_listing.h"
#include "platform/printer.h"
#include "shared/user_table.h"
#include "support/fake_printer.h"
#include "support/install_fixture.h"
#include "support/users.h"

namespace zentary::testing {
namespace {

class UserRecordEditorTest : public InstallFixture {
 protected:
  // Three users in the order of the data file, by calls: BOB, ANN, CARL.
  void AddThreeUsers() {
    state.users = Users({{"BOB", 9, 18}, {"ANN", 5, 10}, {"CARL", 1, 2}});
    SaveUserTable(services, state.users, true, BoardLock());  // the editor reads the file afresh
    saved = ReadFile("Zentary.DAT");
  }
  std::string saved;
  std::vector<std::string> NamesInMemory() const {
    std::vector<std::string> names;
    for (int i = 1; i <= state.users.UserCount(); ++i) names.push_back(state.users[i].Name);
    return names;
  }
  // The name field of the record screen as shown when key `k` was read.
  std::string NameShownAtKey(std::size_t k) const {
    return backend.shownAtKey().at(k).TextAt(7, 22, 20);
  }
};

TEST_F(UserRecordEditorTest, PickerOffersTheNamesInOrderAndTheRecordScreenShowsTheUser) {
  AddThreeUsers();
  Type({kKeyDown, kKeyEnter, kKeyEscape, kKeyEscape});
  UserRecordEditor(state);
  const ScreenImage& picker = backend.shownAtKey().at(0);
  EXPECT_EQ(picker.TextAt(1, 18, 46), "Use arrow keys to select.  Then press <ENTER>.");
  EXPECT_EQ(picker.At(1, 18).attr, 0x0D);
  EXPECT_EQ(picker.TextAt(3, 2, 4), "ANN ");
  EXPECT_EQ(picker.At(3, 2).attr, 0x5E);  // the highlight starts on the first user
  EXPECT_EQ(picker.TextAt(4, 2, 4), "BOB ");
  EXPECT_EQ(picker.TextAt(5, 2, 4), "CARL");

  const ScreenImage& record = backend.shownAtKey().at(2);
  const char* help[] = {
      "<INSERT> will switch the mode.",
      "Use arrow keys, <BACKSPACE>, <DELETE>, etc. to edit.",
      "Press <CTRL-ENTER> to accept changes, or <ESC> to abandon changes.",
      "Use <PAGE UP> or <PAGE DOWN> to scroll through records.",
  };
  for (int row = 1; row <= 4; ++row) {
    std::string line = help[row - 1];
    EXPECT_EQ(record.TextAt(row, 1, static_cast<int>(line.size())), line);
  }
  struct Placed {
    int row;
    const char* prompt;
    const char* field;
  };
  for (const Placed& p : std::initializer_list<Placed>{{7, "Name:", "BOB                 "},
                                                       {9, "Include in stats", "Y"},
                                                       {11, "Calls:", "    9"},
                                                       {12, "Messages:", "   18"},
                                                       {13, "Uploads:", "    0"},
                                                       {14, "Downloads:", "    0"},
                                                       {15, "Doors opened:", "    0"},
                                                       {16, "Carrier drops:", "    0"},
                                                       {17, "Security viol.:", "    0"}}) {
    std::string prompt = p.prompt;
    std::string field = p.field;
    EXPECT_EQ(record.TextAt(p.row, 5, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(record.TextAt(p.row, 22, static_cast<int>(field.size())), field) << p.prompt;
  }
  EXPECT_EQ(record.At(7, 22).attr, 0x1E);  // the name is protected: never the edit colour
  EXPECT_EQ(record.At(9, 22).attr, 0x5E);  // the cursor starts on "Include in stats"
  EXPECT_EQ(record.cursorRow, 9);
  EXPECT_EQ(ReadFile("Zentary.DAT"), saved);
}

TEST_F(UserRecordEditorTest, PagingFollowsTheNamesAndSoundsTheAlarmAtBothEnds) {
  AddThreeUsers();
  // A letter chooses at once; the Calls change before PgDn is dropped.
  Type({'a', kKeyPageUp, kKeyEnter, kKeyCtrlY, '7', kKeyPageDown, kKeyPageDown, kKeyPageDown,
        kKeyPageUp, kKeyPageUp, kKeyEscape, kKeyEscape});
  UserRecordEditor(state);
  EXPECT_EQ(NameShownAtKey(1), "ANN                 ");
  EXPECT_EQ(NameShownAtKey(2), "ANN                 ");  // PgUp on the first user: the alarm
  EXPECT_EQ(NameShownAtKey(6), "BOB                 ");
  EXPECT_EQ(NameShownAtKey(7), "CARL                ");
  EXPECT_EQ(NameShownAtKey(8), "CARL                ");  // PgDn on the last user: the alarm
  EXPECT_EQ(NameShownAtKey(9), "BOB                 ");
  EXPECT_EQ(alarm.tones(), 2);
  EXPECT_EQ(backend.KeysLeft(), 0u);
  // Nothing accepted: no question, no file, ANN's calls as they were.
  EXPECT_EQ(ReadFile("Zentary.DAT"), saved);
  EXPECT_EQ(state.users[1].Name, "ANN                 ");
  EXPECT_EQ(state.users[1].Calls, 5);
}

TEST_F(UserRecordEditorTest, AnAcceptedEditReachesTheDataFileOnlyAfterYes) {
  AddThreeUsers();
  const std::string before = saved;

  // CARL's calls become 42; the save question is answered N: the file stays as it was.
  Type({'c', kKeyEnter, kKeyCtrlY, '4', '2', kKeyCtrlEnter, kKeyEscape, kKeyEscape, 'n'});
  UserRecordEditor(state);
  EXPECT_EQ(Shown().TextAt(22, 1, 48), "Is it OK to make changes to the disk file?  [N] ");
  EXPECT_EQ(Shown().At(22, 1).attr, 0x0F);
  EXPECT_EQ(ReadFile("Zentary.DAT"), before);

  // A change not saved is gone at the next visit, which reads the file afresh; answering Y
  // then writes it, by calls, every name blank-filled to 20.
  Type({'c', kKeyEnter, kKeyCtrlY, '4', '2', kKeyCtrlEnter, kKeyEscape, kKeyEscape, 'y'});
  UserRecordEditor(state);
  UserTable saved;
  LoadUserTable(services, saved);
  ASSERT_EQ(saved.UserCount(), 3);
  EXPECT_EQ(saved[1].Name, "CARL                ");
  EXPECT_EQ(saved[1].Calls, 42);
  EXPECT_EQ(saved[1].Messages, 2);  // untouched fields carried over
  EXPECT_EQ(saved[2].Name, "BOB                 ");
  EXPECT_EQ(saved[3].Name, "ANN                 ");
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

TEST_F(UserRecordEditorTest, AnswerNKeepsTheChangeInMemoryAndTheListingComesInNameOrder) {
  AddThreeUsers();
  // Ctrl-Enter accepts ANN unchanged, which still counts; Enter answers the default N.
  Type({'a', kKeyCtrlEnter, kKeyPageDown, kKeyEnter, kKeyCtrlY, '3', kKeyEnter, '8', kKeyCtrlEnter,
        kKeyEscape, kKeyEscape, kKeyEnter});
  UserRecordEditor(state);
  EXPECT_EQ(ReadFile("Zentary.DAT"), saved);
  EXPECT_EQ(NamesInMemory(),
            (std::vector<std::string>{"ANN                 ", "BOB                 ",
                                      "CARL                "}));
  EXPECT_EQ(state.users[2].Calls, 3);
  EXPECT_EQ(state.users[2].Messages, 188);  // "8" typed after the 18 that was there

  FakePrinter printer;
  PrintUserListingOn(state, printer);
  const std::string& text = printer.text();
  std::size_t ann = text.find("ANN "), bob = text.find("BOB "), carl = text.find("CARL");
  EXPECT_LT(ann, bob);
  EXPECT_LT(bob, carl);
  EXPECT_NE(text.find(std::string("BOB") + std::string(17, ' ') + " Y " + "     3" + "   188"),
            std::string::npos);
}

TEST_F(UserRecordEditorTest, ARefusedEntryKeepsTheScreenOpenAndTheOldValue) {
  AddThreeUsers();
  // 99999 is above 65535: refused with a beep, Ctrl-Enter stays on the screen; Esc leaves.
  Type({'b', kKeyEnter, kKeyCtrlY, '9', '9', '9', '9', '9', kKeyCtrlEnter, kKeyEscape, kKeyEscape});
  UserRecordEditor(state);
  EXPECT_GE(backend.beeps(), 1);
  EXPECT_EQ(backend.shownAtKey().at(9).TextAt(11, 22, 5), "    9");
  EXPECT_EQ(state.users[2].Calls, 9);
  EXPECT_EQ(ReadFile("Zentary.DAT"), saved);
}

TEST_F(UserRecordEditorTest, ColumnsFollowTheNumberOfUsers) {
  for (auto [users, columns] : std::initializer_list<std::pair<int, int>>{
           {1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {1500, 3}}) {
    EXPECT_EQ(PickUserColumns(users), columns) << users;
  }
  for (int k = 1; k <= 21; ++k) {
    state.users.Append(User({"U" + std::string(k < 10 ? "0" : "") + std::to_string(k), 1, 2}));
  }
  SaveUserTable(services, state.users, true, BoardLock());
  Type({kKeyEscape});
  UserRecordEditor(state);
  const ScreenImage& picker = backend.shownAtKey().at(0);
  EXPECT_EQ(picker.TextAt(3, 2, 3), "U01");
  EXPECT_EQ(picker.TextAt(3, 41, 3), "U02");  // two columns of 39
  EXPECT_EQ(picker.TextAt(13, 2, 3), "U21");
}

TEST_F(UserRecordEditorTest, WithoutUsersThePickerCannotOpenAndTheProgramEnds) {
  Type({'x'});
  try {
    UserRecordEditor(state);
    FAIL() << "the program should have ended";
  } catch (const HaltProgram& halt) {
    EXPECT_EQ(halt.exitCode, 0);
  }
  const ScreenImage& shown = Shown();
  EXPECT_EQ(shown.TextAt(1, 1, 27), " Unable to run pick window!");
  EXPECT_EQ(shown.TextAt(25, 29, 25), "Press ENTER to continue. ");
  EXPECT_GE(backend.beeps(), 1);  // the bell character
  EXPECT_EQ(alarm.tones(), 1);    // the alarm of the Enter prompt
}

}  // namespace
}  // namespace zentary::testing
