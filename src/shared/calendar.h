#pragma once
// Days of the civil calendar counted from 1970-01-01, so that dates can be compared, stepped
// and put into weeks across month and year ends.

#include "platform/clock.h"

namespace zentary {

// The number of the day of `time`'s date (1970-01-01 is 0, earlier days negative).
int DayNumber(const DateTime& time);
// The date of day `day` (time of day 00:00:00).
DateTime DateOfDay(int day);
// 0 for Monday to 6 for Sunday.
int WeekdayOfDay(int day);

}  // namespace zentary
