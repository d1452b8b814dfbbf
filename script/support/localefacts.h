#pragma once
// What the engine needs to know of a locale to write and read numbers, money
// and dates the way that locale's users expect.
//
// SetLocale accepts many Windows locale identifiers, but facts are kept for a
// few that scripts use most (English (United States) and (United Kingdom),
// German, French and Russian). They are the values Windows 10's regional
// settings give for those locales: separators, the currency symbol and where it
// goes, the date and time pictures, and the day and month names. A locale
// without a row here formats and reads text as English (United States).
//
// Texts are UTF-16. Characters outside Windows-1252 (the rouble sign) are
// kept as they are: scripts see them as one character, and they are written
// out in the system's character set like any other text.

#include <array>
#include <cstdint>
#include <string_view>

namespace vbs {

struct LocaleFacts {
    // Where the currency symbol goes on a positive amount: "$1.00" or "1,00 €"
    // (a space between), Windows' positive currency patterns 0 and 3.
    enum class Symbol { Before, AfterSpaced };
    // How a negative amount is shown when the caller does not choose:
    // "($1.00)" (pattern 0) or a leading minus ("-£1.00", "-1,00 €": 1 and 8).
    enum class Negative { Parentheses, Minus };
    // The order of day and month in a short date, which is also the order in
    // which date text is read first.
    enum class DayOrder { MonthFirst, DayFirst };

    int32_t id;            // the Windows locale identifier (LCID)
    char16_t decimal;      // "1.5" or "1,5"
    char16_t group;        // thousands: "1,234", "1.234", "1 234" (no-break space)
    std::u16string_view currency;
    Symbol symbol;
    Negative negative;
    DayOrder dayOrder;
    // The first day of the week, as VBScript numbers days (1 Sunday, 2 Monday):
    // what vbUseSystemDayOfWeek stands for.
    int firstDayOfWeek;
    // Windows date and time pictures: d dd ddd dddd, M MM MMM MMMM, yy yyyy,
    // h hh H HH, m mm, s ss, tt, and 'quoted' literal text.
    std::u16string_view shortDate;
    std::u16string_view longDate;
    std::u16string_view longTime;
    std::u16string_view am, pm;
    std::array<std::u16string_view, 12> months;
    // The month as written after a day number ("31 декабря"), where the
    // language declines it; empty where it does not.
    std::array<std::u16string_view, 12> monthsAfterDay;
    std::array<std::u16string_view, 12> shortMonths;
    std::array<std::u16string_view, 7> days; // Sunday first
    std::array<std::u16string_view, 7> shortDays;
};

// English (United States), the engine's default and the form of date literals.
const LocaleFacts &usEnglish();

// The facts for a locale identifier; English (United States) for one without
// a row of its own.
const LocaleFacts &localeFacts(int32_t id);

// The identifier of a locale name ("de-DE", case and "-"/"_" do not matter),
// or -1 when the name is not one SetLocale knows.
int32_t localeIdOfName(std::u16string_view name);

// Whether SetLocale accepts this identifier.
bool isKnownLocale(int32_t id);

} // namespace vbs
