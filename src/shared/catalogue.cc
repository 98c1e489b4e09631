#include "shared/catalogue.h"

#include "shared/calendar.h"

namespace zentary {

DayRange DayItself(int today) { return {today, today}; }

DayRange WeekOfDay(int today) {
  const int monday = today - WeekdayOfDay(today);
  return {monday, monday + 6};
}

DayRange MonthOfDay(int today) {
  DateTime first = DateOfDay(today);
  first.day = 1;
  DateTime next = first;
  if (++next.month > 12) {
    next.month = 1;
    ++next.year;
  }
  return {DayNumber(first), DayNumber(next) - 1};
}

}  // namespace zentary
