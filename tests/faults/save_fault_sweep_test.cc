// The saves of the configuration program (options, users' totals, the purge's save) swept
// over every failing operation: the file is whole, old or new, and no temporary file stays.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "faults/board_fixture.h"
#include "faults/fault_sweep.h"
#include "shared/options.h"
#include "shared/user_table.h"
#include "support/fault_injecting_file_system.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"
#include "support/users.h"

namespace zentary::testing {
namespace {

// Sweeps `save`, run with services on the file system under test; returns the operations of a
// clean save.
std::uint64_t SweepSave(const Tree& before, const std::function<void(Services&)>& save) {
  SweepFigures figures = SweepEveryOperation(before, [&](FileSystem& files) {
    TestServices t(files);
    save(t.services);
    return 0;
  });
  return figures.operations;
}

Tree BoardWithTotals() {
  WriteFile("Zentary.OPT", FormatOptionsFile(BoardOptions()));
  UserTable table;
  for (int i = 0; i < 40; ++i) {
    table.Append(User({"CALLER " + std::to_string(i), static_cast<std::uint16_t>(100 - i)}));
  }
  TestServices host;
  SaveUserTable(host.services, table, true, BoardLock());
  return SnapshotTree();
}

TEST(SaveFaultSweepTest, SaveOptionsReplacesTheOptionsFileWholeOrNotAtAll) {
  ScratchDirectory dir;
  Tree before = BoardWithTotals();
  std::uint64_t operations = SweepSave(before, [](Services& services) {
    OptionsRecord options;
    LoadOptions(services, options);
    options.BoardName = "RENAMED BOARD";
    options.Lists[kCallers].Number = 12;
    SaveOptions(services, options);
  });
  std::cout << "[ sweep    ] SaveOptions (load, edit, save): " << operations << " operations\n";
}

TEST(SaveFaultSweepTest, SaveOptionsCreatesTheFirstOptionsFileWholeOrNotAtAll) {
  ScratchDirectory dir;
  std::uint64_t operations = SweepSave(Tree{}, [](Services& services) {
    OptionsRecord options = DefaultOptions();
    options.Version = kOptionsVersion;
    SaveOptions(services, options);
  });
  std::cout << "[ sweep    ] SaveOptions (new file): " << operations << " operations\n";
}

TEST(SaveFaultSweepTest, EditAndPurgeSavesReplaceTheDataFileWholeOrNotAtAll) {
  ScratchDirectory dir;
  Tree before = BoardWithTotals();
  // The editor's save: load, change one user, save everything.
  std::uint64_t edit = SweepSave(before, [](Services& services) {
    UserTable table;
    LoadUserTable(services, table);
    table[3].Messages = 77;
    SaveUserTable(services, table, true, BoardLock());
  });
  // The purge's save: users the board no longer knows are left out.
  std::uint64_t purge = SweepSave(before, [](Services& services) {
    UserTable table;
    LoadUserTable(services, table);
    for (int slot = 1; slot <= table.UserCount(); slot += 3) table[slot].PurgeMark = true;
    SaveUserTable(services, table, false, BoardLock());
  });
  std::cout << "[ sweep    ] SaveUserTable: editor " << edit << " operations, purge " << purge
            << " operations\n";
}

}  // namespace
}  // namespace zentary::testing
