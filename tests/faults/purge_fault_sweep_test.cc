// zentinst's purge of deleted users swept over every failing operation: the data file is
// whole, with or without the users the board no longer knows.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "config/purge.h"
#include "faults/board_fixture.h"
#include "faults/fault_sweep.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"
#include "support/users.h"

namespace zentary::testing {
namespace {

TEST(PurgeFaultSweepTest, ThePurgeReplacesTheDataFileWholeOrNotAtAll) {
  ScratchDirectory dir;
  OptionsRecord options = BoardOptions();
  std::filesystem::create_directories("board");
  std::vector<std::pair<std::string, int>> boardUsers;
  UserTable table;
  for (int i = 0; i < 30; ++i) {
    table.Append(User({"Caller " + std::to_string(i), static_cast<std::uint16_t>(60 - i)}));
    if (i % 3 != 0) boardUsers.push_back({"caller " + std::to_string(i), i});
  }
  WriteFile("board/USERFILE.DAT", BoardUserFile(boardUsers));
  TestServices host;
  SaveUserTable(host.services, table, true, BoardLock());
  Tree before = SnapshotTree();

  SweepFigures figures = SweepEveryOperation(before, [&](FileSystem& files) {
    TestServices t(files);
    UserTable users;
    LoadUserTable(t.services, users);
    EXPECT_TRUE(PurgeAgainstBoardUserFile(t.services, options, users, BoardLock()));
    return 0;
  });
  std::cout << "[ sweep    ] zentinst purge: " << figures.operations << " operations, "
            << figures.faults << " faults injected\n";
}

}  // namespace
}  // namespace zentary::testing
