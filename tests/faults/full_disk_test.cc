// A real full disk: the board lies on a small tmpfs, and a zentary run is made on disks of
// every size from one that only just holds the board to one on which the run goes through.
// Wherever the disk fills, the run ends with the disk write error, every file is whole (old
// or new), no temporary file stays, and the data file and the marker belong together.
// Needs root and tmpfs mounts; the test skips itself where it cannot mount.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <set>

#include "compiler/compiler_run.h"
#include "support/board_fixture.h"
#include "support/fault_sweep.h"
#include "support/scratch_directory.h"
#include "support/small_disk.h"
#include "support/test_services.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string console;
};

// Runs zentary in-process with `directory` as the current directory.
Outcome RunZentaryIn(const fs::path& directory) {
  fs::path previous = fs::current_path();
  fs::current_path(directory);
  TestServices t;
  const char* argv[] = {"zentary"};
  Outcome outcome;
  outcome.exitCode = ZentaryMain(t.services, 1, argv);
  outcome.console = t.console.text();
  fs::current_path(previous);
  return outcome;
}

std::optional<std::string> Entry(const Tree& tree, const std::string& name) {
  auto found = tree.find(name);
  if (found == tree.end()) return std::nullopt;
  return found->second;
}

TEST(FullDiskTest, WhereverTheDiskFillsUpNothingIsTornOrLost) {
  ScratchDirectory dir;
  fs::create_directories("disk");
  {
    SmallDisk probe("disk", 64 * 1024);
    if (!probe.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  }

  // A board compiled before, whose log has grown since, and whose lists were taken away.
  fs::create_directories("reference");
  fs::current_path("reference");
  WriteFile("Zentary.OPT", FormatOptionsFile(BoardOptions()));
  fs::create_directories("board");
  fs::create_directories("lists");
  WriteFile("board/USERFILE.DAT", BoardUserFile({{"John Smith", 12}, {"Ann Berg", 4}}));
  const std::string oldCalls = GeneratedLog(21, 200, 120);
  WriteFile("board/ACTIVITY.LOG", oldCalls);
  fs::current_path("..");
  ASSERT_EQ(RunZentaryIn("reference").exitCode, 0);
  WriteFile("reference/board/ACTIVITY.LOG", oldCalls + GeneratedLog(22, 150, 200));
  // Without the lists of the first run, every list file of this one takes new room.
  fs::remove_all("reference/lists");
  fs::create_directories("reference/lists");
  const Tree before = SnapshotTree("reference");
  Outcome clean = RunZentaryIn("reference");
  ASSERT_EQ(clean.exitCode, 0) << clean.console;
  const Tree after = SnapshotTree("reference");

  std::set<std::string> filledAt;
  int sizes = 0;
  bool wentThrough = false;
  for (std::size_t size = 64 * 1024; size <= 4096 * 1024 && !wentThrough; size += 4096) {
    SmallDisk disk("disk", size);
    ASSERT_TRUE(disk.mounted());
    try {
      RestoreTree(before, "disk");
    } catch (const std::exception&) {
      continue;  // the board itself does not fit yet
    }
    ++sizes;
    Outcome outcome = RunZentaryIn("disk");
    const Tree left = SnapshotTree("disk");
    SCOPED_TRACE("disk of " + std::to_string(size) + " bytes: " + outcome.console);
    if (outcome.exitCode == 0) {
      wentThrough = true;
      EXPECT_EQ(left, after);
      break;
    }
    const Tree now = CheckListsDueRecord(left, before, after);
    ASSERT_EQ(outcome.exitCode, 101);
    std::size_t named = outcome.console.rfind("disk write error: ");
    if (named != std::string::npos) {
      filledAt.insert(
          outcome.console.substr(named + 18, outcome.console.find('\n', named) - named - 18));
    }
    EXPECT_EQ(CheckWholeFiles(now, before, after), "");
    const bool old = Entry(now, "Zentary.DAT") == Entry(before, "Zentary.DAT") &&
                     Entry(now, "Zentary.SIZ") == Entry(before, "Zentary.SIZ");
    const bool fresh = Entry(now, "Zentary.DAT") == Entry(after, "Zentary.DAT") &&
                       Entry(now, "Zentary.SIZ") == Entry(after, "Zentary.SIZ");
    EXPECT_TRUE(old || fresh) << "data file and marker do not belong together";
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_TRUE(wentThrough);
  std::string files;
  for (const std::string& name : filledAt) files += " " + name;
  std::cout << "[ full disk] " << sizes << " disk sizes; the disk filled up writing" << files
            << "\n";
  EXPECT_GE(filledAt.size(), 3u);
}

}  // namespace
}  // namespace zentary::testing
