// What a sysop meets on Windows: a read-only file, and one that another program holds open
// without sharing, may not be replaced (error 5) and stay as they are; a device where a file to
// read stands is none, nor a directory, and one file is known as one under each of its names.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input_file.h"
#include "platform/run_error.h"
#include "shared/output_file.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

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

TEST(Win32FileSystemTest, ADeviceOrADirectoryIsNoFileToReadAndOneFileHasOneIdentity) {
  ScratchDirectory dir;
  std::unique_ptr<ReadableFile> file;
  EXPECT_EQ(HostFileSystem().OpenForReading("NUL", &file), kNotOrdinaryFile);
  EXPECT_EQ(file, nullptr);
  // A directory where a file to read stood when it was looked at: refused as a directory,
  // which counts as no file, not as a file that may not be read.
  std::filesystem::create_directory("ACTIVITY.LOG");
  EXPECT_EQ(HostFileSystem().OpenForReading("ACTIVITY.LOG", &file), EISDIR);
  EXPECT_EQ(file, nullptr);

  std::filesystem::create_directory("LOGS");
  WriteFile("LOGS/ACTIVITY.LOG", "calls");
  WriteFile("LOGS/NODE2.LOG", "calls");
  auto identity = [](const std::string& name) {
    std::unique_ptr<InputFile> log = OpenOrdinaryFile(HostFileSystem(), name);
    return log ? log->Identity() : std::nullopt;
  };
  const std::optional<FileIdentity> log = identity("LOGS\\ACTIVITY.LOG");
  ASSERT_TRUE(log);
  EXPECT_EQ(identity(".\\logs\\activity.log"), log);
  EXPECT_EQ(identity(dir.path() + "\\LOGS\\ACTIVITY.LOG"), log);
  EXPECT_NE(identity("LOGS\\NODE2.LOG"), log);
}

}  // namespace
}  // namespace zentary
