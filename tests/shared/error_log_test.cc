#include "shared/error_log.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary {
namespace {

using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TestServices;

TEST(ErrorLogTest, EachReportReplacesTheFileWithItsTimeAndText) {
  ScratchDirectory dir;
  TestServices t;
  ReportError(t.services, "first");
  t.clock.Set(DateTime{2005, 1, 31, 0, 0, 5});
  std::string eighty(80, 'x');
  // The 81st character is dropped from the console and the file alike.
  ReportError(t.services, eighty + "y");
  EXPECT_EQ(t.console.text(), "\a\nfirst\n\n\a\n" + eighty + "\n\n");
  EXPECT_EQ(ReadFile("Zentary.ERR"), " 1-31-05    0:00:05\r\n" + eighty + "\r\n");
  EXPECT_EQ(testing::ListDirectory(), "Zentary.ERR");
}

}  // namespace
}  // namespace zentary
