// The user editor and the purge take the board lock, reading Zentary.DAT afresh; while
// another program holds it the screen says so and Esc goes back with nothing read or written.

#include "config/editing_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "config/menu_entries.h"
#include "support/board_user_records.h"
#include "support/install_fixture.h"
#include "support/lock_holder.h"
#include "support/users.h"

namespace zentary::testing {
namespace {

class EditingLockTest : public InstallFixture {
 protected:
  // The file holds ANN with 6 calls (a run compiled one more since the table was loaded);
  // the table in memory is older.
  void WriteNewerFile() {
    SaveUserTable(services, Users({{"ANN LEE", 6}}), true, BoardLock());
    state.users = Users({{"ANN LEE", 5}});
  }
};

TEST_F(EditingLockTest, EscWhileAnotherProgramHoldsTheLockGoesBackWithNothingReadOrWritten) {
  struct {
    const char* what;
    void (*screen)(InstallState&);
    std::initializer_list<int> keys;  // up to the wait
  } cases[] = {{"editor", UserRecordEditor, {}}, {"purge", PurgeDeletedUsers, {'y'}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteNewerFile();
    const std::string file = ReadFile("Zentary.DAT");
    LockHolder holder;
    Type(c.keys);
    Type({'x', kKeyEscape});  // other keys are dropped
    c.screen(state);
    EXPECT_EQ(backend.KeysLeft(), 0u);
    EXPECT_EQ(Shown().TextAt(11, 17, 48), "Waiting for another Zentary program to finish...");
    EXPECT_EQ(Shown().TextAt(13, 21, 40), "Press <ESC> to go back to the main menu.");
    EXPECT_EQ(state.users[1].Calls, 5);  // not read
    EXPECT_EQ(ReadFile("Zentary.DAT"), file);
  }
}

TEST_F(EditingLockTest, TheEditorWaitsWithoutLimitAndOpensOnceTheHolderEnds) {
  WriteNewerFile();
  LockHolder holder;
  std::thread end([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    holder.Kill();
  });
  EXPECT_THROW(UserRecordEditor(state), ScriptExhausted);  // in the picker, which waits for keys
  end.join();
  EXPECT_EQ(backend.shownAtKey().back().TextAt(3, 2, 7), "ANN LEE");
  EXPECT_EQ(state.users[1].Calls, 6);  // read afresh
}

TEST_F(EditingLockTest, TheEditorAndThePurgeWorkOnTheFileAsItIsNow) {
  // The editor saves ANN unchanged: the file keeps the call compiled meanwhile.
  WriteNewerFile();
  Type({'a', kKeyCtrlEnter, kKeyEscape, kKeyEscape, 'y'});
  UserRecordEditor(state);
  UserTable saved;
  LoadUserTable(services, saved);
  ASSERT_EQ(saved.UserCount(), 1);
  EXPECT_EQ(saved[1].Calls, 6);

  // The purge keeps ANN, whom the board knows, with the calls of the file.
  WriteNewerFile();
  WriteFile("USERFILE.DAT", BoardRecord("NOT A USER", 0) + BoardRecord("ANN LEE", 1));
  Type({'y'});
  PurgeDeletedUsers(state);
  LoadUserTable(services, saved);
  ASSERT_EQ(saved.UserCount(), 1);
  EXPECT_EQ(saved[1].Calls, 6);
  EXPECT_EQ(state.users[1].Calls, 6);
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

}  // namespace
}  // namespace zentary::testing
