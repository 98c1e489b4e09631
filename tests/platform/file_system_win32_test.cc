// What a sysop meets on Windows: a read-only file, and one that another program holds open
// without sharing, may not be replaced (error 5) and stay as they are.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/output_file.h"
#include "platform/run_error.h"
#include "support/scratch_directory.h"

namespace zentary {
namespace {

using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

int ReplaceWith(const std::string& name, const std::string& bytes) {
  try {
    TestServices host;
    OutputFile file(host.services, name);
    file.Write(bytes);
    file.Commit();
  } catch (const RunError& error) {
    return error.code();
  }
  return 0;
}

TEST(Win32FileSystemTest, AReadOnlyOrLockedFileIsError5AndKept) {
  ScratchDirectory dir;
  WriteFile("Zentary.DAT", "old");
  ::SetFileAttributesW(L"Zentary.DAT", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(ReplaceWith("Zentary.DAT", "new"), kAccessDenied);
  ::SetFileAttributesW(L"Zentary.DAT", FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFile("Zentary.DAT"), "old");

  HANDLE held = ::CreateFileW(L"Zentary.DAT", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReplaceWith("Zentary.DAT", "new"), kAccessDenied);
  ::CloseHandle(held);
  EXPECT_EQ(ReadFile("Zentary.DAT"), "old");
  EXPECT_EQ(testing::ListDirectory(), "Zentary.DAT");  // no temporary file stays

  EXPECT_EQ(ReplaceWith("zentary.dat", "new"), 0);  // another case: the same file, its name kept
  EXPECT_EQ(testing::ListDirectory(), "Zentary.DAT");
  EXPECT_EQ(ReadFile("Zentary.DAT"), "new");
  EXPECT_EQ(ReplaceWith("out/ZentyCAL.ASC", "x"), kPathNotFound);
}

}  // namespace
}  // namespace zentary
