#pragma once
// VBScript dates (OLE automation dates) without the Variant around them.
//
// A date is a double counting days since 1899-12-30; the fraction is the time
// of day. Before that day the fraction still counts forwards from midnight, so
// -1.25 is 1899-12-29 06:00 and not 1899-12-28 18:00: the whole part and the
// fraction are read separately. Valid dates run from 1 January 100 to
// 31 December 9999. Text follows a locale's pictures and names (M/d/yyyy and
// h:mm:ss AM/PM in English (United States), the default).

#include "script/support/localefacts.h"

#include <string>
#include <string_view>

namespace vbs {

struct CivilTime {
    int year, month, day, hour, minute, second;
};

// The first and last day numbers VBScript accepts (1/1/100 and 12/31/9999).
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.0;

// Calendar fields of a date, rounded to whole seconds as VBScript shows them.
CivilTime toCivil(double date);

// DateSerial: month and day overflow carries into the year and month; years
// 0-29 mean 2000-2029 and 30-99 mean 1930-1999. False when the result lies
// outside the years 100 to 9999.
bool dateSerial(int year, int month, int day, double &out);

// TimeSerial: the parts may overflow; the result may reach other days.
double timeSerial(double hour, double minute, double second);

// Weekday 1..7 counted from firstDayOfWeek (1 Sunday .. 7 Saturday). The
// engine turns 0, vbUseSystemDayOfWeek, into its locale's first day; here 0
// means Sunday.
int weekday(double date, int firstDayOfWeek);

// DateAdd. Intervals: yyyy q m y d w ww h n s. Month arithmetic keeps the day
// within the target month (1/31 + 1 month is the last day of February).
// False for an unknown interval or a result outside the valid range.
bool dateAdd(std::u16string_view interval, double number, double date, double &out);

// DateDiff: the number of interval boundaries between date1 and date2.
bool dateDiff(std::u16string_view interval, double date1, double date2, int firstDayOfWeek,
              int firstWeekOfYear, double &out);

// DatePart. firstWeekOfYear: 0 system (= 1), 1 the week of 1 January,
// 2 the first week with four days in the new year, 3 the first full week.
bool datePart(std::u16string_view interval, double date, int firstDayOfWeek, int firstWeekOfYear,
              int &out);

// Reads date and/or time text as CDate, IsDate, DateValue and TimeValue do:
// "1/2/2003", "2003-01-02", "January 2, 2003", "2 Jan 2003", "4:05 PM",
// "16:05:06", and a date followed by a time. Numbers are read in the locale's
// day and month order first; month and day names may be the locale's or
// English. Date literals (#1/2/2003#) are always read as English (US).
bool parseDate(std::u16string_view text, double &out, const LocaleFacts &locale = usEnglish());

// CStr of a date: the date alone when the time is midnight, the time alone
// on day 0 (12/30/1899), otherwise both; the locale's short date and long time.
std::u16string dateToText(double date, const LocaleFacts &locale = usEnglish());

// FormatDateTime: 0 general, 1 long date, 2 short date, 3 long time,
// 4 short time (24-hour HH:mm in every locale).
std::u16string formatDateTime(double date, int namedFormat, const LocaleFacts &locale = usEnglish());

// Month and weekday names in the locale's language; the caller has checked
// the ranges.
std::u16string monthName(int month, bool abbreviate, const LocaleFacts &locale = usEnglish());
std::u16string weekdayName(int weekday, bool abbreviate, int firstDayOfWeek,
                           const LocaleFacts &locale = usEnglish());

// Now (local time, whole seconds) and Timer (seconds since local midnight).
double currentDateTime();
double secondsSinceMidnight();

// Building blocks shared by the date functions.
// Day number (days since 1899-12-30) of a proleptic Gregorian date.
long long dayNumber(long long year, int month, int day);
// A date from a day number and seconds into that day, honouring the rule that
// the fraction of a negative date counts forwards.
double makeDate(long long day, double secondsIntoDay);
// Day number and whole seconds into the day of a date, after rounding.
void splitDate(double date, long long &day, int &seconds);

} // namespace vbs
