/*
 * Converts between civil dates and a running day number, and takes the weekday from that number.
 * Both conversions let the year begin on 1 March, so that a leap day is the last day of its year
 * and one formula gives the month starts.
 */
#include "shared/calendar.h"

namespace zentary {

// The proleptic Gregorian calendar in eras of 400 years, which repeat exactly.
int DayNumber(const DateTime& time) {
  const int year = time.year - (time.month <= 2 ? 1 : 0);
  // Division rounds toward zero, so a negative year is moved down first: year -1 gives -400 / 400
  // = -1, not 0.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  const int monthFromMarch = time.month > 2 ? time.month - 3 : time.month + 9;
  const int dayOfYear = (153 * monthFromMarch + 2) / 5 + time.day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

DateTime DateOfDay(int day) {
  day += 719468;
  const int era = (day >= 0 ? day : day - 146096) / 146097;
  const int dayOfEra = day - era * 146097;
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int monthFromMarch = (5 * dayOfYear + 2) / 153;
  DateTime date;
  date.day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  date.month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

int WeekdayOfDay(int day) {
  // 1970-01-01 was a Thursday.
  const int weekday = (day + 3) % 7;
  return weekday < 0 ? weekday + 7 : weekday;
}

}  // namespace zentary
