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

DayRange YearOfDay(int today) {
  const int year = DateOfDay(today).year;
  return {DayNumber(DateTime{year, 1, 1}), DayNumber(DateTime{year, 12, 31})};
}

}  // namespace zentary
