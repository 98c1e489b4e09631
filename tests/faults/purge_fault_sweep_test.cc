// zentinst's purge of deleted users swept over every failing operation: the data file is
// whole, with or without the users the board no longer knows.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "config/purge.h"
#include "faults/board_fixture.h"
#include "faults/fault_sweep.h"
#include "support/counting_alarm.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"
#include "support/scratch_directory.h"

namespace zentary::testing {
namespace {

TEST(PurgeFaultSweepTest, ThePurgeReplacesTheDataFileWholeOrNotAtAll) {
  ScratchDirectory dir;
  OptionsRecord options = BoardOptions();
  std::filesystem::create_directories("board");
  std::vector<std::pair<std::string, int>> boardUsers;
  UserTable table;
  for (int i = 0; i < 30; ++i) {
    UserStatRecord user;
    user.Name = "Caller " + std::to_string(i);
    user.Calls = static_cast<std::uint16_t>(60 - i);
    user.Include = true;
    table.Append(user);
    if (i % 3 != 0) boardUsers.push_back({"caller " + std::to_string(i), i});
  }
  WriteFile("board/USERFILE.DAT", BoardUserFile(boardUsers));
  MemoryConsole console;
  FixedClock clock{DateTime{1991, 6, 5, 9, 7, 3}};
  CountingAlarm alarm;
  Services host{HostFileSystem(), console, clock, alarm};
  SaveUserTable(host, table, true);
  Tree before = SnapshotTree();

  SweepFigures figures = SweepEveryOperation(before, [&](FileSystem& files) {
    Services services{files, console, clock, alarm};
    UserTable users;
    LoadUserTable(services, users);
    EXPECT_TRUE(PurgeAgainstBoardUserFile(services, options, users));
    return 0;
  });
  std::cout << "[ sweep    ] zentinst purge: " << figures.operations << " operations, "
            << figures.faults << " faults injected\n";
}

}  // namespace
}  // namespace zentary::testing
