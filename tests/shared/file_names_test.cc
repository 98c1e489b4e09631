#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input_file.h"
#include "platform/run_error.h"
#include "shared/output_file.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::ListDirectory;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

// A host path with '/' for every separator (Windows keeps the backslashes it is given).
std::string Resolved(FileSystem& files, std::string_view dosName) {
  std::string path = files.Resolve(dosName);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

TEST(FileNamesTest, BackslashesSeparateAndMissingNamesMatchWithoutRegardToCase) {
  ScratchDirectory dir;
  std::filesystem::create_directories("BOARD/Lists");
  WriteFile("BOARD/ACTIVITY.LOG", "x");
  FileSystem& files = HostFileSystem();
  EXPECT_EQ(Resolved(files, "board\\activity.log"), "BOARD/ACTIVITY.LOG");
  EXPECT_EQ(Resolved(files, "BOARD\\ACTIVITY.LOG"), "BOARD/ACTIVITY.LOG");
  EXPECT_EQ(Resolved(files, "board\\lists\\ZentyCAL.ASC"), "BOARD/Lists/ZentyCAL.ASC");
  EXPECT_EQ(Resolved(files, "nowhere\\x"), "nowhere/x");
  EXPECT_TRUE(OrdinaryFileExists(files, "Board\\Activity.Log"));
  EXPECT_FALSE(OrdinaryFileExists(files, "board\\lists"));  // a directory is no file
}

TEST(OutputFileTest, ReplacesTheFileOfAnotherCaseAndKeepsItsName) {
  ScratchDirectory dir;
  WriteFile("ZENTARY.DAT", "old");
  TestServices host;
  OutputFile file(host.services, "Zentary.DAT");
  file.Write("new");
  file.Commit();
  EXPECT_EQ(ListDirectory(), "ZENTARY.DAT");
  EXPECT_EQ(ReadFile("ZENTARY.DAT"), "new");
}

TEST(OutputFileTest, TheTargetChangesOnlyAtCommit) {
  ScratchDirectory dir;
  WriteFile("list.asc", "old");
  {
    TestServices host;
    OutputFile file(host.services, "list.asc");
    file.Write(std::string(200000, 'a'));  // more than one buffer
    file.Finish();
    EXPECT_EQ(ReadFile("list.asc"), "old");
  }  // dropped without a commit
  EXPECT_EQ(ListDirectory(), "list.asc");
  EXPECT_EQ(ReadFile("list.asc"), "old");
  TestServices host;
  OutputFile file(host.services, "list.asc");
  file.Write("new");
  file.Commit();
  EXPECT_EQ(ReadFile("list.asc"), "new");
}

TEST(OutputFileTest, FailuresAreTheRunTimeErrorReport) {
  ScratchDirectory dir;
  std::filesystem::create_directory("Zentary.DAT");
  struct Case {
    const char* name;
    int code;
    const char* line;
  } cases[] = {
      {"out\\ZentyCAL.ASC", 3, "Runtime error 3: path not found: out\\ZentyCAL.ASC"},
      {"Zentary.DAT", 5, "Runtime error 5: access denied: Zentary.DAT"},
  };
  for (const Case& c : cases) {
    try {
      TestServices host;
      OutputFile file(host.services, c.name);
      ADD_FAILURE() << c.name;
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), c.code);
      EXPECT_STREQ(error.what(), c.line);
    }
  }
  try {
    InputFile file(HostFileSystem(), "missing.txt");
    ADD_FAILURE();
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 2);
  }
  EXPECT_EQ(ListDirectory(), "Zentary.DAT");
}

}  // namespace
}  // namespace zentary
