// Date arithmetic and date text. Day numbers are converted to and from the
// proleptic Gregorian calendar with the usual era-based integer formulas
// (400-year eras of 146097 days, years starting in March so that the leap
// day falls last), which need no tables and no loops.

#include "script/support/datetime.h"

#include "script/support/decimaldigits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace vbs {

namespace {

// Days from 1970-01-01 to 1899-12-30.
constexpr long long kUnixToOle = 25569;
constexpr int kSecondsPerDay = 86400;

long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

void civilFromDay(long long day, long long &year, int &month, int &dayOfMonth)
{
    long long z = day - kUnixToOle + 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    dayOfMonth = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

bool isLeap(long long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(long long year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

bool inRange(long long day)
{
    return day >= static_cast<long long>(kMinDate) && day <= static_cast<long long>(kMaxDate);
}

enum class Interval { Invalid, Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

Interval parseInterval(std::u16string_view text)
{
    char name[5] = {};
    if (text.empty() || text.size() > 4)
        return Interval::Invalid;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c < u'a' || c > u'z')
            return Interval::Invalid;
        name[i] = static_cast<char>(c);
    }
    const std::string_view n(name);
    if (n == "yyyy") return Interval::Year;
    if (n == "q") return Interval::Quarter;
    if (n == "m") return Interval::Month;
    if (n == "y") return Interval::DayOfYear;
    if (n == "d") return Interval::Day;
    if (n == "w") return Interval::Weekday;
    if (n == "ww") return Interval::Week;
    if (n == "h") return Interval::Hour;
    if (n == "n") return Interval::Minute;
    if (n == "s") return Interval::Second;
    return Interval::Invalid;
}

// Weekday of a day number with Sunday = 0.
int sundayIndex(long long day)
{
    // Day 1 (1899-12-31) was a Sunday.
    return static_cast<int>(((day - 1) % 7 + 7) % 7);
}

int firstDayIndex(int firstDayOfWeek)
{
    return firstDayOfWeek == 0 ? 0 : firstDayOfWeek - 1;
}

bool validWeekArguments(int firstDayOfWeek, int firstWeekOfYear)
{
    return firstDayOfWeek >= 0 && firstDayOfWeek <= 7 && firstWeekOfYear >= 0
           && firstWeekOfYear <= 3;
}

// Day number on which week 1 of `year` starts.
long long weekOneStart(long long year, int firstDayOfWeek, int firstWeekOfYear)
{
    const long long jan1 = dayNumber(year, 1, 1);
    const int offset = (sundayIndex(jan1) - firstDayIndex(firstDayOfWeek) + 7) % 7;
    const long long weekOfJan1 = jan1 - offset;
    switch (firstWeekOfYear) {
    case 2: // the first week with at least four days in the new year
        return offset <= 3 ? weekOfJan1 : weekOfJan1 + 7;
    case 3: // the first full week
        return offset == 0 ? weekOfJan1 : weekOfJan1 + 7;
    default: // the week that holds 1 January
        return weekOfJan1;
    }
}

void appendNumber(std::u16string &out, long long value, int width)
{
    char buffer[24];
    const int n = std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<char16_t>(buffer[i]));
}

bool isPictureLetter(char16_t c)
{
    return c == u'd' || c == u'M' || c == u'y' || c == u'h' || c == u'H' || c == u'm' || c == u's'
           || c == u't';
}

// Whether a picture shows the day as a number ("d" or "dd"), which makes a
// language that declines month names use the form that follows a day.
bool showsDayNumber(std::u16string_view picture)
{
    for (size_t i = 0; i < picture.size();) {
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == picture[i])
            ++run;
        if (picture[i] == u'd' && run <= 2)
            return true;
        i += run;
    }
    return false;
}

// Writes a date in a Windows date or time picture ("dd.MM.yyyy", "h:mm:ss tt").
void appendPicture(std::u16string &out, std::u16string_view picture, const CivilTime &t,
                   int weekday, const LocaleFacts &locale)
{
    for (size_t i = 0; i < picture.size();) {
        const char16_t c = picture[i];
        if (c == u'\'') {
            const size_t end = picture.find(u'\'', i + 1);
            const size_t stop = end == std::u16string_view::npos ? picture.size() : end;
            out.append(picture.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (!isPictureLetter(c)) {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        i += run;
        const int width = run >= 2 ? 2 : 1;
        switch (c) {
        case u'd':
            if (run <= 2)
                appendNumber(out, t.day, width);
            else
                out.append(run == 3 ? locale.shortDays[weekday] : locale.days[weekday]);
            break;
        case u'M':
            if (run <= 2) {
                appendNumber(out, t.month, width);
            } else if (run == 3) {
                out.append(locale.shortMonths[t.month - 1]);
            } else {
                const std::u16string_view declined = locale.monthsAfterDay[t.month - 1];
                out.append(!declined.empty() && showsDayNumber(picture) ? declined
                                                                        : locale.months[t.month - 1]);
            }
            break;
        case u'y':
            if (run <= 2)
                appendNumber(out, t.year % 100, width);
            else
                appendNumber(out, t.year, 1);
            break;
        case u'h':
            appendNumber(out, t.hour % 12 == 0 ? 12 : t.hour % 12, width);
            break;
        case u'H':
            appendNumber(out, t.hour, width);
            break;
        case u'm':
            appendNumber(out, t.minute, width);
            break;
        case u's':
            appendNumber(out, t.second, width);
            break;
        case u't': {
            const std::u16string_view designator = t.hour < 12 ? locale.am : locale.pm;
            out.append(run == 1 ? designator.substr(0, 1) : designator);
            break;
        }
        default:
            break;
        }
    }
}

int weekdayOf(double date)
{
    long long day;
    int seconds;
    splitDate(date, day, seconds);
    return sundayIndex(day);
}

} // namespace

long long dayNumber(long long year, int month, int day)
{
    const long long y = year - (month <= 2 ? 1 : 0);
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    const long long doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kUnixToOle;
}

double makeDate(long long day, double secondsIntoDay)
{
    const double fraction = secondsIntoDay / kSecondsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

void splitDate(double date, long long &day, int &seconds)
{
    if (!std::isfinite(date) || std::fabs(date) > 1e12) {
        day = 0;
        seconds = 0;
        return;
    }
    const double whole = std::trunc(date);
    day = static_cast<long long>(whole);
    long long s = std::llround(std::fabs(date - whole) * kSecondsPerDay);
    if (s >= kSecondsPerDay) {
        // Rounding reached midnight: that is the next calendar day, whichever
        // side of day 0 we are on.
        s -= kSecondsPerDay;
        ++day;
    }
    seconds = static_cast<int>(s);
}

CivilTime toCivil(double date)
{
    long long day;
    int seconds;
    splitDate(date, day, seconds);
    long long year;
    CivilTime t{};
    civilFromDay(day, year, t.month, t.day);
    t.year = static_cast<int>(year);
    t.hour = seconds / 3600;
    t.minute = seconds / 60 % 60;
    t.second = seconds % 60;
    return t;
}

bool dateSerial(int year, int month, int day, double &out)
{
    long long y = year;
    if (y >= 0 && y <= 29)
        y += 2000;
    else if (y >= 30 && y <= 99)
        y += 1900;
    const long long months = y * 12 + (static_cast<long long>(month) - 1);
    y = floorDiv(months, 12);
    const int m = static_cast<int>(months - y * 12) + 1;
    if (y < 0 || y > 10000)
        return false;
    const long long d = dayNumber(y, m, 1) + static_cast<long long>(day) - 1;
    if (!inRange(d))
        return false;
    out = static_cast<double>(d);
    return true;
}

double timeSerial(double hour, double minute, double second)
{
    const double total = hour * 3600 + minute * 60 + second;
    const double days = std::floor(total / kSecondsPerDay);
    // Far outside the date range there is no time of day to keep apart; the
    // caller's range check rejects the value.
    if (!std::isfinite(days) || std::fabs(days) > 1e12)
        return days;
    const double rest = total - days * kSecondsPerDay;
    return makeDate(static_cast<long long>(days), rest);
}

int weekday(double date, int firstDayOfWeek)
{
    long long day;
    int seconds;
    splitDate(date, day, seconds);
    return (sundayIndex(day) - firstDayIndex(firstDayOfWeek) + 7) % 7 + 1;
}

bool dateAdd(std::u16string_view interval, double number, double date, double &out)
{
    const Interval kind = parseInterval(interval);
    if (kind == Interval::Invalid || !std::isfinite(number))
        return false;
    // The count is a whole number; halves go to the even neighbour, as for CLng.
    const double rounded = std::nearbyint(number);
    if (std::fabs(rounded) > 1e10)
        return false;
    const long long n = static_cast<long long>(rounded);

    long long day;
    int seconds;
    splitDate(date, day, seconds);

    switch (kind) {
    case Interval::Year:
    case Interval::Quarter:
    case Interval::Month: {
        const long long step = kind == Interval::Year ? 12 : kind == Interval::Quarter ? 3 : 1;
        long long year;
        int month, dayOfMonth;
        civilFromDay(day, year, month, dayOfMonth);
        const long long months = year * 12 + (month - 1) + n * step;
        const long long newYear = floorDiv(months, 12);
        const int newMonth = static_cast<int>(months - newYear * 12) + 1;
        if (newYear < 100 || newYear > 9999)
            return false;
        const int clamped = std::min(dayOfMonth, daysInMonth(newYear, newMonth));
        day = dayNumber(newYear, newMonth, clamped);
        break;
    }
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        day += n;
        break;
    case Interval::Week:
        day += n * 7;
        break;
    case Interval::Hour:
    case Interval::Minute:
    case Interval::Second: {
        const long long unit = kind == Interval::Hour ? 3600 : kind == Interval::Minute ? 60 : 1;
        const long long total = day * kSecondsPerDay + seconds + n * unit;
        day = floorDiv(total, kSecondsPerDay);
        seconds = static_cast<int>(total - day * kSecondsPerDay);
        break;
    }
    case Interval::Invalid:
        return false;
    }
    if (!inRange(day))
        return false;
    out = makeDate(day, seconds);
    return true;
}

bool dateDiff(std::u16string_view interval, double date1, double date2, int firstDayOfWeek,
              int firstWeekOfYear, double &out)
{
    const Interval kind = parseInterval(interval);
    if (kind == Interval::Invalid || !validWeekArguments(firstDayOfWeek, firstWeekOfYear))
        return false;
    long long day1, day2;
    int seconds1, seconds2;
    splitDate(date1, day1, seconds1);
    splitDate(date2, day2, seconds2);
    long long year1, year2;
    int month1, month2, dom1, dom2;
    civilFromDay(day1, year1, month1, dom1);
    civilFromDay(day2, year2, month2, dom2);
    const long long total1 = day1 * kSecondsPerDay + seconds1;
    const long long total2 = day2 * kSecondsPerDay + seconds2;

    long long result = 0;
    switch (kind) {
    case Interval::Year:
        result = year2 - year1;
        break;
    case Interval::Quarter:
        result = (year2 * 4 + (month2 - 1) / 3) - (year1 * 4 + (month1 - 1) / 3);
        break;
    case Interval::Month:
        result = (year2 * 12 + month2) - (year1 * 12 + month1);
        break;
    case Interval::DayOfYear:
    case Interval::Day:
        result = day2 - day1;
        break;
    case Interval::Weekday:
        // Whole weeks between the two days.
        result = (day2 - day1) / 7;
        break;
    case Interval::Week: {
        // Week starts crossed: count the first days of the week in (day1, day2].
        const long long first = firstDayIndex(firstDayOfWeek) + 1;
        result = floorDiv(day2 - first, 7) - floorDiv(day1 - first, 7);
        break;
    }
    case Interval::Hour:
        result = floorDiv(total2, 3600) - floorDiv(total1, 3600);
        break;
    case Interval::Minute:
        result = floorDiv(total2, 60) - floorDiv(total1, 60);
        break;
    case Interval::Second:
        result = total2 - total1;
        break;
    case Interval::Invalid:
        return false;
    }
    out = static_cast<double>(result);
    return true;
}

bool datePart(std::u16string_view interval, double date, int firstDayOfWeek, int firstWeekOfYear,
              int &out)
{
    const Interval kind = parseInterval(interval);
    if (kind == Interval::Invalid || !validWeekArguments(firstDayOfWeek, firstWeekOfYear))
        return false;
    long long day;
    int seconds;
    splitDate(date, day, seconds);
    long long year;
    int month, dayOfMonth;
    civilFromDay(day, year, month, dayOfMonth);

    switch (kind) {
    case Interval::Year:
        out = static_cast<int>(year);
        return true;
    case Interval::Quarter:
        out = (month - 1) / 3 + 1;
        return true;
    case Interval::Month:
        out = month;
        return true;
    case Interval::DayOfYear:
        out = static_cast<int>(day - dayNumber(year, 1, 1)) + 1;
        return true;
    case Interval::Day:
        out = dayOfMonth;
        return true;
    case Interval::Weekday:
        out = (sundayIndex(day) - firstDayIndex(firstDayOfWeek) + 7) % 7 + 1;
        return true;
    case Interval::Week: {
        long long start = weekOneStart(year, firstDayOfWeek, firstWeekOfYear);
        if (day < start) {
            // Days before week 1 belong to the last week of the previous year.
            start = weekOneStart(year - 1, firstDayOfWeek, firstWeekOfYear);
        }
        out = static_cast<int>(floorDiv(day - start, 7)) + 1;
        return true;
    }
    case Interval::Hour:
        out = seconds / 3600;
        return true;
    case Interval::Minute:
        out = seconds / 60 % 60;
        return true;
    case Interval::Second:
        out = seconds % 60;
        return true;
    case Interval::Invalid:
        break;
    }
    return false;
}

std::u16string dateToText(double date, const LocaleFacts &locale)
{
    long long day;
    int seconds;
    splitDate(date, day, seconds);
    const CivilTime t = toCivil(date);
    std::u16string out;
    if (day != 0 || seconds == 0)
        appendPicture(out, locale.shortDate, t, sundayIndex(day), locale);
    if (seconds != 0) {
        if (!out.empty())
            out.push_back(u' ');
        appendPicture(out, locale.longTime, t, sundayIndex(day), locale);
    }
    return out;
}

std::u16string formatDateTime(double date, int namedFormat, const LocaleFacts &locale)
{
    const CivilTime t = toCivil(date);
    std::u16string out;
    switch (namedFormat) {
    case 1:
        appendPicture(out, locale.longDate, t, weekdayOf(date), locale);
        return out;
    case 2:
        appendPicture(out, locale.shortDate, t, weekdayOf(date), locale);
        return out;
    case 3:
        appendPicture(out, locale.longTime, t, weekdayOf(date), locale);
        return out;
    case 4:
        // The short time is 24-hour in every locale.
        appendPicture(out, u"HH:mm", t, weekdayOf(date), locale);
        return out;
    default:
        return dateToText(date, locale);
    }
}

std::u16string monthName(int month, bool abbreviate, const LocaleFacts &locale)
{
    if (month < 1 || month > 12)
        return {};
    return std::u16string(abbreviate ? locale.shortMonths[month - 1] : locale.months[month - 1]);
}

std::u16string weekdayName(int weekday, bool abbreviate, int firstDayOfWeek, const LocaleFacts &locale)
{
    if (weekday < 1 || weekday > 7 || firstDayOfWeek < 0 || firstDayOfWeek > 7)
        return {};
    const int index = (weekday - 1 + firstDayIndex(firstDayOfWeek)) % 7;
    return std::u16string(abbreviate ? locale.shortDays[index] : locale.days[index]);
}

double currentDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const long long day = dayNumber(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday);
    return makeDate(day, local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

double secondsSinceMidnight()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    const std::time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    const double whole = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // Hundredths are as fine as the Timer ever reported.
    return whole + std::floor(now.tv_nsec / 1e7) / 100;
}

} // namespace vbs
