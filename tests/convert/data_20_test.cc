#include "convert/data_20.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "support/failing_file_system.h"
#include "support/old_files.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

// The conversion of a board that no other program uses.
bool ConvertUnlocked(Services& services, const Options20& options) {
  BoardLock lock;
  return ConvertDataTo20(services, options, lock);
}

using testing::FileExists;
using testing::ListDirectory;
using testing::ReadFile;
using testing::Release1Record;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

Options20 Excluding(std::array<std::uint16_t, 5> users, std::string activityLogPath = "") {
  Options20 options = DefaultOptions20();
  options.ExcludedUsers = users;
  options.ActivityLogPath = std::move(activityLogPath);
  return options;
}

TEST(Data20Test, IncludeByteFollowsTheExcludedNumbersAndNothingElseChanges) {
  const struct {
    std::array<std::uint16_t, 5> excluded;
    std::string includes;  // include byte of users 17, 0, 5 and 65535
  } cases[] = {
      {{17, 4, 0, 0, 0}, {0, 0, 1, 1}},  // fewer than five listed: user number 0 is excluded
      {{0, 0, 0, 0, 0}, {1, 0, 1, 1}},   // options not converted in this run
      {{1, 2, 3, 4, 5}, {1, 1, 0, 1}},
      {{65535, 17, 17, 17, 17}, {0, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    TestServices t;
    std::string old = Release1Record("ANNIE", 17, 9) + Release1Record("BOBBY", 0, 8) +
                      Release1Record("CAROL", 5, 7) + Release1Record("DENIS", 65535, 6);
    WriteFile("Zentary.DAT", old);
    ConvertUnlocked(t.services, Excluding(c.excluded));
    std::string converted = ReadFile("Zentary.DAT");
    ASSERT_EQ(converted.size(), old.size());
    for (std::size_t i = 0; i < old.size(); ++i) {
      if (i % 61 == 37) {
        EXPECT_EQ(converted[i], c.includes[i / 61]) << "user " << i / 61;
      } else {
        EXPECT_EQ(converted[i], old[i]) << "byte " << i;
      }
    }
  }
}

TEST(Data20Test, ResumeMarkerHoldsTheSizeOfTheActivityLog) {
  const struct {
    const char* logName;  // where the log is, or nullptr for none
    std::size_t size;
    std::string directory;
    std::string marker;
    bool found;  // what the conversion tells
  } cases[] = {
      {"ACTIVITY.LOG", 523, "", "523\r\n", true},
      {"ACTIVITY.LOG", 0, "", "0\r\n", true},
      {nullptr, 0, "", "0\r\n", false},
      {"LOGS/ACTIVITY.LOG", 99, "LOGS\\", "99\r\n", true},
      {"logs/activity.log", 98, "LOGS\\", "98\r\n", true},  // copied from DOS in another case
      {"ACTIVITY.LOG", 77, "LOGS\\", "0\r\n", false},       // looked for in its directory only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    ScratchDirectory dir;
    TestServices t;
    if (c.logName != nullptr) {
      std::filesystem::path log(c.logName);
      if (log.has_parent_path()) std::filesystem::create_directory(log.parent_path());
      WriteFile(c.logName, std::string(c.size, 'x'));
    }
    bool found = ConvertUnlocked(t.services, Excluding({}, c.directory));
    EXPECT_EQ(ReadFile("Zentary.SIZ"), c.marker);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(ReadFile("Zentary.DAT"), "");  // no data file gives an empty one
  }
}

TEST(Data20Test, AThousandRecordsAreTakenOneMoreEndsTheRunBeforeAnyFileChanges) {
  ScratchDirectory dir;
  TestServices t;
  std::string thousand;
  for (int i = 0; i < 1000; ++i) thousand += Release1Record("USER" + std::to_string(i % 10), 3, 1);
  WriteFile("Zentary.DAT", thousand);
  ConvertUnlocked(t.services, Excluding({}));
  EXPECT_EQ(ReadFile("Zentary.DAT").size(), 61000u);

  const struct {
    std::string data;
    int code;
  } cases[] = {
      {thousand + Release1Record("EXTRA", 3, 1), 201},
      {Release1Record("ANNIE", 17, 9) + "short", 100},  // not a whole number of records
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ScratchDirectory bad;
    WriteFile("Zentary.DAT", c.data);
    WriteFile("Zentary.SIZ", "12\r\n");
    try {
      ConvertUnlocked(t.services, Excluding({}));
      ADD_FAILURE() << "no run-time error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), c.code);
      EXPECT_NE(std::string(error.what()).find("Zentary.DAT"), std::string::npos);
    }
    EXPECT_EQ(ReadFile("Zentary.DAT"), c.data);
    EXPECT_EQ(ReadFile("Zentary.SIZ"), "12\r\n");
    EXPECT_EQ(ListDirectory(), "Zentary.DAT Zentary.SIZ");
  }
}

TEST(Data20Test, AMarkerThatCannotBeWrittenLeavesTheDataFileAsItWas) {
  ScratchDirectory dir;
  testing::FailingFileSystem files("Zentary.SIZ");
  TestServices t(files);
  Services& services = t.services;
  std::string old = Release1Record("ANNIE", 17, 9);
  WriteFile("Zentary.DAT", old);
  try {
    ConvertUnlocked(services, Excluding({17}));
    ADD_FAILURE() << "no run-time error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kDiskWriteError);
  }
  EXPECT_EQ(ReadFile("Zentary.DAT"), old);
  EXPECT_EQ(ListDirectory(), "Zentary.DAT");
}

}  // namespace
}  // namespace zentary
