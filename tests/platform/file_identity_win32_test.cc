// Which file a handle is: the volume and the file index, or no identity where the file system
// gives every file the index 0 (some SMB servers and NAS boxes), so that one log there is not
// taken for another.

#include "platform/file_identity_win32.h"

#include <gtest/gtest.h>

namespace zentary {
namespace {

TEST(FileIdentityWin32Test, TheVolumeAndAFileIndexOtherThanZeroTellAFile) {
  struct Case {
    DWORD high;
    DWORD low;
    bool known;
    std::uint64_t file;
  } cases[] = {
      {0, 0, false, 0},
      {0, 1, true, 1},
      {1, 0, true, std::uint64_t{1} << 32},
      {0x12345678, 0x9abcdef0, true, 0x123456789abcdef0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.high) + ":" + std::to_string(c.low));
    BY_HANDLE_FILE_INFORMATION information{};
    information.dwVolumeSerialNumber = 0xcafe;
    information.nFileIndexHigh = c.high;
    information.nFileIndexLow = c.low;
    FileIdentity identity;
    const int err = FileIdentityFromInformation(information, &identity);
    if (!c.known) {
      EXPECT_EQ(err, ENOSYS);
      continue;
    }
    EXPECT_EQ(err, 0);
    EXPECT_EQ(identity, (FileIdentity{0xcafe, c.file}));
  }
}

}  // namespace
}  // namespace zentary
