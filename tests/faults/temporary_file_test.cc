// How files are replaced: a new file under an unpredictable name in the target's directory,
// flushed to the disk before it replaces the data file, the marker or the options. What only
// POSIX hosts have (links, permissions) is in temporary_file_posix_test.cc.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "shared/output_file.h"
#include "support/fault_injecting_file_system.h"
#include "support/temporary_file_board.h"

namespace zentary::testing {
namespace {

namespace fs = std::filesystem;

// Keeps the trailing slash, so that its length is where the file name starts: "lists/ZentyCAL.ASC"
// gives "lists/", and "Zentary.DAT" gives an empty string.
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Works from the journal of one run: for each rename it looks back through the earlier operations
// on the same source path and checks their order by index, which must be create, sync, close,
// rename for the files that need the flush.
TEST(TemporaryFileTest, EveryReplacementIsAFlushedNewFileBesideItsTarget) {
  ScratchDirectory dir;
  WriteBoard();
  FaultInjectingFileSystem files(HostFileSystem());
  ASSERT_EQ(RunZentary(files), 0);
  const std::vector<FaultOperation>& journal = files.journal();
  int renames = 0;
  std::size_t dataRename = 0, markerRename = 0;
  for (std::size_t r = 0; r < journal.size(); ++r) {
    const FaultOperation& rename = journal[r];
    if (rename.kind != FaultKind::kRename) continue;
    ++renames;
    SCOPED_TRACE(rename.path + " -> " + rename.target);
    EXPECT_EQ(DirectoryOf(rename.path), DirectoryOf(rename.target));
    // Find how the renamed file came to be.
    std::size_t created = journal.size(), synced = journal.size(), closed = journal.size();
    // The last match before the rename counts. An index left at `journal.size()` means not found;
    // it is greater than `r`, so the comparisons below fail on a missing step.
    for (std::size_t i = 0; i < r; ++i) {
      const FaultOperation& op = journal[i];
      if (op.path != rename.path) continue;
      if (op.detail == "CreateTemporary") created = i;
      if (op.kind == FaultKind::kSync) synced = i;
      if (op.kind == FaultKind::kClose) closed = i;
    }
    ASSERT_LT(created, r) << "renamed a file that was not created as a temporary one";
    EXPECT_EQ(journal[created].target, rename.target);
    EXPECT_LT(closed, r);
    const std::string target = rename.target.substr(DirectoryOf(rename.target).size());
    if (target == "Zentary.DAT" || target == "Zentary.SIZ" || target == "Zentary.OPT") {
      EXPECT_LT(synced, closed) << "not flushed to the disk before it replaces the old file";
    }
    if (target == "Zentary.DAT") dataRename = r;
    if (target == "Zentary.SIZ") markerRename = r;
  }
  EXPECT_GE(renames, 2);
  // Zero can stand for "not seen": a rename at index 0 has no creation before it and would already
  // have ended the test above.
  ASSERT_NE(dataRename, 0u);
  ASSERT_NE(markerRename, 0u);
  EXPECT_LT(dataRename, markerRename) << "the marker must follow the data file";
}

// Asks for 64 temporaries of the same target. The set drops duplicates, so a size of 64 proves
// that no name came twice.
TEST(TemporaryFileTest, TemporaryNamesAreUnpredictableAndNeverReused) {
  ScratchDirectory dir;
  fs::create_directories("lists");
  std::set<std::string> names;
  // Matches, for example, lists/.ZentyCAL.ASC.0123456789abcdef.tmp: a leading dot, the target's
  // name, sixteen lowercase hex digits.
  const std::regex pattern(R"(lists/\.ZentyCAL\.ASC\.[0-9a-f]{16}\.tmp)");
  std::vector<std::unique_ptr<WritableFile>> open;
  for (int i = 0; i < 64; ++i) {
    std::string temp;
    std::unique_ptr<WritableFile> file;
    ASSERT_EQ(HostFileSystem().CreateTemporary("lists/ZentyCAL.ASC", &temp, &file), 0);
    EXPECT_TRUE(std::regex_match(temp, pattern)) << temp;
    names.insert(temp);
    open.push_back(std::move(file));
  }
  EXPECT_EQ(names.size(), 64u);
  for (const std::string& name : names) HostFileSystem().Remove(name);
}

}  // namespace
}  // namespace zentary::testing
