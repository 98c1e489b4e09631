/*
 * Checks that an error report goes to the console and replaces the error file, stamped from the
 * test clock, and that the date and time pictures behind such stamps pad their fields correctly.
 */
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

TEST(PictureTest, DatesAndTimes) {
  DateTime time{1991, 6, 5, 9, 7, 3};
  EXPECT_EQ(FormatDatePicture("MM-dd-yy", time), " 6-05-91");
  EXPECT_EQ(FormatTimePicture("HH:mm:ss", time), " 9:07:03");
  DateTime late{2012, 12, 25, 23, 59, 58};
  EXPECT_EQ(FormatDatePicture("MM-dd-yy", late), "12-25-12");
  EXPECT_EQ(FormatTimePicture("HH:mm:ss", late), "23:59:58");
  // Letter case picks the padding: mm gives 06, while DD gives a blank and 5.
  EXPECT_EQ(FormatDatePicture("mm/DD/yyyy", time), "06/ 5/1991");
}

}  // namespace
}  // namespace zentary
