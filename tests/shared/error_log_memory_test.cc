#include <gtest/gtest.h>

#include "shared/error_log.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;
using testing::WriteFile;

// A report that would write the very same bytes leaves the file alone; any other replaces it.
TEST(ErrorLogMemoryTest, OnlyAReportOfTheSameTextInTheSameSecondLeavesTheFile) {
  ScratchDirectory dir;
  TestServices t;
  ErrorLogMemory memory;
  ReportError(t.services, memory, "Too many users!  New user not added.");
  const std::string first = " 6-05-91    9:07:03\r\nToo many users!  New user not added.\r\n";
  EXPECT_EQ(ReadFile("Zentary.ERR"), first);

  WriteFile("Zentary.ERR", "marker");  // shows whether the next report writes
  ReportError(t.services, memory, "Too many users!  New user not added.");
  EXPECT_EQ(ReadFile("Zentary.ERR"), "marker");

  ReportError(t.services, memory, "Another message");
  EXPECT_EQ(ReadFile("Zentary.ERR"), " 6-05-91    9:07:03\r\nAnother message\r\n");

  t.clock.Set(DateTime{1991, 6, 5, 9, 7, 4});
  ReportError(t.services, memory, "Another message");
  EXPECT_EQ(ReadFile("Zentary.ERR"), " 6-05-91    9:07:04\r\nAnother message\r\n");

  // The console shows every report.
  const std::string shown = "\a\nToo many users!  New user not added.\n\n";
  EXPECT_EQ(t.console.text(), shown + shown + "\a\nAnother message\n\n\a\nAnother message\n\n");
}

}  // namespace
}  // namespace zentary
