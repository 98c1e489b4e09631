#include "text/date_time.h"

#include <gtest/gtest.h>

namespace zentary {
namespace {

TEST(PictureTest, DatesAndTimes) {
  DateTime time{1991, 6, 5, 9, 7, 3};
  EXPECT_EQ(FormatDatePicture("MM-dd-yy", time), " 6-05-91");
  EXPECT_EQ(FormatTimePicture("HH:mm:ss", time), " 9:07:03");
  DateTime late{2012, 12, 25, 23, 59, 58};
  EXPECT_EQ(FormatDatePicture("MM-dd-yy", late), "12-25-12");
  EXPECT_EQ(FormatTimePicture("HH:mm:ss", late), "23:59:58");
  EXPECT_EQ(FormatDatePicture("mm/DD/yyyy", time), "06/ 5/1991");
}

}  // namespace
}  // namespace zentary
