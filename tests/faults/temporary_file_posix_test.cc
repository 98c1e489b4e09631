// What a replaced file keeps on a POSIX host: no link planted beside the target is ever
// followed, and the new file has the permissions of the old one.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temporary_file_board.h"

namespace zentary::testing {

namespace fs = std::filesystem;

// Two runs are needed: the second replaces files that the first has left. A write through a
// planted link would change `victim`, and a run that removed or replaced a link would fail the
// symlink check.
TEST(TemporaryFileTest, LinksPlantedAtPredictableNamesAreNotFollowed) {
  ScratchDirectory dir;
  WriteBoard();
  WriteFile("victim", "precious");
  const char* const planted[] = {"Zentary.DAT.tmp",   ".Zentary.DAT.tmp",
                                 "Zentary.$$$",       "Zentary.TMP",
                                 "Zentary.DA~",       "Zentary.BAK",
                                 ".Zentary.SIZ.tmp",  "Zentary.SIZ.tmp",
                                 ".Zentary.ERR.tmp",  "lists/.ZentyCAL.ASC.tmp",
                                 "lists/ZentyCAL.TMP"};
  for (const char* name : planted) fs::create_symlink(fs::absolute("victim"), name);
  ASSERT_EQ(RunZentary(HostFileSystem()), 0);
  ASSERT_EQ(RunZentary(HostFileSystem()), 0);
  EXPECT_EQ(ReadFile("victim"), "precious");
  for (const char* name : planted) EXPECT_TRUE(fs::is_symlink(name)) << name;
  // `symlink_status` looks at the name itself, so a planted link renamed into place would fail
  // here.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("Zentary.DAT")));
}

TEST(TemporaryFileTest, AReplacedFileKeepsItsPermissions) {
  ScratchDirectory dir;
  WriteFile("Zentary.OPT", "250\r\n");
  // Set by `chmod` because the mode at creation depends on the umask.
  ASSERT_EQ(::chmod("Zentary.OPT", 0640), 0);
  TestServices t;
  OptionsRecord options = DefaultOptions();
  options.Version = kOptionsVersion;
  SaveOptions(t.services, options);
  struct stat st;
  ASSERT_EQ(::stat("Zentary.OPT", &st), 0);
  // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Shows that the save took place; the old file left untouched would pass the permission check
  // too.
  EXPECT_EQ(ReadFile("Zentary.OPT"), FormatOptionsFile(options));
}

}  // namespace zentary::testing
