// Date and time functions over the support library's OLE-date arithmetic.

#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "script/support/datetime.h"

#include <cmath>

namespace vbs {

bool toDate(Interpreter &vm, const Variant &in, double &out);

namespace {

template <int Part>
bool datePartFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    double d;
    if (!toDate(vm, args[0], d))
        return false;
    CivilTime c = toCivil(d);
    int v = Part == 0 ? c.year : Part == 1 ? c.month : Part == 2 ? c.day : Part == 3 ? c.hour : Part == 4 ? c.minute : c.second;
    out = Variant::integer(int16_t(v));
    return true;
}

bool nowFn(Interpreter &, std::span<Variant>, Variant &out)
{
    double n = currentDateTime();
    out = Variant::date(n);
    return true;
}

bool dateFn(Interpreter &, std::span<Variant>, Variant &out)
{
    out = Variant::date(std::floor(currentDateTime()));
    return true;
}

bool timeFn(Interpreter &, std::span<Variant>, Variant &out)
{
    double n = currentDateTime();
    out = Variant::date(n - std::floor(n));
    return true;
}

bool timerFn(Interpreter &, std::span<Variant>, Variant &out)
{
    out = Variant::single(float(secondsSinceMidnight()));
    return true;
}

bool dateSerialFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t y, m, d;
    if (!toLong(vm, args[0], y) || !toLong(vm, args[1], m) || !toLong(vm, args[2], d))
        return false;
    double r;
    if (!dateSerial(y, m, d, r))
        return vm.raise(err::InvalidCall);
    out = Variant::date(r);
    return true;
}

bool timeSerialFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t h, m, s;
    if (!toLong(vm, args[0], h) || !toLong(vm, args[1], m) || !toLong(vm, args[2], s))
        return false;
    out = Variant::date(timeSerial(h, m, s));
    return true;
}

// vbUseSystemDayOfWeek (0) stands for the locale's first day of the week.
int32_t firstDayIn(Interpreter &vm, int32_t firstDayOfWeek)
{
    return firstDayOfWeek == 0 ? scriptLocale(vm).firstDayOfWeek : firstDayOfWeek;
}

bool weekdayFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    // The first day is checked before a Null date gives Null: Weekday(Null, -1)
    // is 5 and Weekday(Null, Null) 94, as Windows has them.
    int32_t first = 1;
    if (hasArg(args, 1) && !toLong(vm, args[1], first))
        return false;
    if (first < 0 || first > 7)
        return vm.raise(err::InvalidCall);
    if (args[0].isNull()) {
        out = Variant::null();
        return true;
    }
    double d;
    if (!toDate(vm, args[0], d))
        return false;
    out = Variant::integer(int16_t(weekday(d, firstDayIn(vm, first))));
    return true;
}

bool isDateFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    const Variant &v = args[0];
    double d;
    out = Variant::boolean(v.tag() == Tag::Date || (v.isString() && parseDate(v.str(), d, scriptLocale(vm))));
    return true;
}

bool dateValueFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    // A date's text or a date; Windows refuses a plain number (DateValue(44000) is 13).
    switch (args[0].deref().tag()) {
    case Tag::Byte: case Tag::Integer: case Tag::Long: case Tag::Single: case Tag::Double: case Tag::Currency:
        return vm.raise(err::TypeMismatch);
    default: break;
    }
    double d;
    if (!toDate(vm, args[0], d))
        return false;
    out = Variant::date(std::trunc(d));
    return true;
}

bool timeValueFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    double d;
    if (!toDate(vm, args[0], d))
        return false;
    out = Variant::date(std::fabs(d - std::trunc(d)));
    return true;
}

bool dateAddFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string interval;
    double n, d, r;
    if (!toText(vm, args[0], interval) || !toDouble(vm, args[1], n) || !toDate(vm, args[2], d))
        return false;
    if (!dateAdd(interval, n, d, r))
        return vm.raise(err::InvalidCall);
    out = Variant::date(r);
    return true;
}

bool dateDiffFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string interval;
    double a, b, r;
    int32_t first = 1, week = 1;
    if (!toText(vm, args[0], interval))
        return false;
    // A Null date gives Null, as it does in DateAdd and DatePart.
    if (args[1].isNull() || args[2].isNull()) {
        out = Variant::null();
        return true;
    }
    if (!toDate(vm, args[1], a) || !toDate(vm, args[2], b))
        return false;
    if (hasArg(args, 3) && !toLong(vm, args[3], first))
        return false;
    if (hasArg(args, 4) && !toLong(vm, args[4], week))
        return false;
    if (!dateDiff(interval, a, b, firstDayIn(vm, first), week, r))
        return vm.raise(err::InvalidCall);
    out = Variant::fromInt64(int64_t(r));
    if (out.tag() == Tag::Integer)
        out = Variant::longValue(out.asInteger());
    return true;
}

bool datePartFn2(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string interval;
    double d;
    int32_t first = 1, week = 1;
    if (!toText(vm, args[0], interval) || !toDate(vm, args[1], d))
        return false;
    if (hasArg(args, 2) && !toLong(vm, args[2], first))
        return false;
    if (hasArg(args, 3) && !toLong(vm, args[3], week))
        return false;
    int r;
    if (!datePart(interval, d, firstDayIn(vm, first), week, r))
        return vm.raise(err::InvalidCall);
    out = Variant::integer(int16_t(r));
    return true;
}

bool monthNameFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t m;
    bool abbreviate = false;
    if (!refuseNullArguments(vm, args, 0) || !toLong(vm, args[0], m))
        return false;
    if (hasArg(args, 1) && !toBool(vm, args[1], abbreviate))
        return false;
    if (m < 1 || m > 12)
        return vm.raise(err::InvalidCall);
    out = Variant::string(monthName(m, abbreviate, scriptLocale(vm)));
    return true;
}

bool weekdayNameFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t w, first = 1;
    bool abbreviate = false;
    if (!toLong(vm, args[0], w))
        return false;
    if (hasArg(args, 1) && !toBool(vm, args[1], abbreviate))
        return false;
    if (hasArg(args, 2) && !toLong(vm, args[2], first))
        return false;
    if (w < 1 || w > 7 || first < 0 || first > 7)
        return vm.raise(err::InvalidCall);
    out = Variant::string(weekdayName(w, abbreviate, firstDayIn(vm, first), scriptLocale(vm)));
    return true;
}

bool formatDateTimeFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    if (args[0].isNull())
        return vm.raise(err::TypeMismatch);
    double d;
    int32_t f = 0;
    if (!toDate(vm, args[0], d))
        return false;
    if (hasArg(args, 1) && !toLong(vm, args[1], f))
        return false;
    if (f < 0 || f > 4)
        return vm.raise(err::InvalidCall);
    out = Variant::string(formatDateTime(d, f, scriptLocale(vm)));
    return true;
}

} // namespace

void registerDateBuiltins(BuiltinTable &t)
{
    t.add("Year", 1, 1, datePartFn<0>, NullRule::NullOut);
    t.add("Month", 1, 1, datePartFn<1>, NullRule::NullOut);
    t.add("Day", 1, 1, datePartFn<2>, NullRule::NullOut);
    t.add("Hour", 1, 1, datePartFn<3>, NullRule::NullOut);
    t.add("Minute", 1, 1, datePartFn<4>, NullRule::NullOut);
    t.add("Second", 1, 1, datePartFn<5>, NullRule::NullOut);
    t.add("Now", 0, 0, nowFn);
    t.add("Date", 0, 0, dateFn);
    t.add("Time", 0, 0, timeFn);
    t.add("Timer", 0, 0, timerFn);
    t.add("DateSerial", 3, 3, dateSerialFn);
    t.add("TimeSerial", 3, 3, timeSerialFn);
    t.add("Weekday", 1, 2, weekdayFn);
    t.add("IsDate", 1, 1, isDateFn);
    // Windows raises 94 for a Null, where the reference promises Null.
    t.add("DateValue", 1, 1, dateValueFn, NullRule::Error);
    t.add("TimeValue", 1, 1, timeValueFn, NullRule::Error);
    t.add("DateAdd", 3, 3, dateAddFn, NullRule::NullOut, 2);
    t.add("DateDiff", 3, 5, dateDiffFn);
    t.add("DatePart", 2, 4, datePartFn2, NullRule::NullOut, 1);
    t.add("MonthName", 1, 2, monthNameFn);
    t.add("WeekdayName", 1, 3, weekdayNameFn);
    t.add("FormatDateTime", 1, 2, formatDateTimeFn);
}

} // namespace vbs
