#pragma once
// Numbers as VBScript writes and reads them, in the locale a script has set.
//
// CStr of a Double keeps 15 significant digits and switches to the exponent
// form ("1E+15", "1.5E-05") when the decimal exponent is 15 or more, or below
// -4; a Single does the same with 7 digits. The decimal separator is the
// locale's ("1,5" in German); CStr never groups digits. Reading goes the other
// way: the string-to-number coercion VBScript applies in CDbl, arithmetic on
// strings and IsNumeric, with the locale's decimal and group separators and
// currency symbol. Everything here is plain C++ over UTF-16 text, so the
// engine's Variant wraps it rather than the other way round.

#include "script/support/localefacts.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vbs {

// CStr of a Double.
std::u16string doubleToText(double v, const LocaleFacts &locale = usEnglish());

// CStr of a Single.
std::u16string singleToText(float v, const LocaleFacts &locale = usEnglish());

// CStr of a Currency, given as value * 10000.
std::u16string currencyToText(int64_t scaled, const LocaleFacts &locale = usEnglish());

// VBScript's string-to-number coercion: surrounding white space, a leading or
// trailing sign, parentheses for a negative number, the currency symbol before
// or after the number, group separators in the integer part, a decimal
// separator, an exponent, and "&H"/"&O" numbers. Where the locale groups with
// a no-break space, a plain space groups too. Returns false when the text is
// not a number (the caller raises Type mismatch) or is too large for a Double.
bool textToNumber(std::u16string_view text, double &value, const LocaleFacts &locale = usEnglish());

// CCur's reading of text: the forms textToNumber accepts, read digit by digit
// into a Currency (currency.h) so that no digit passes through a Double.
enum class TextNumber { Ok, NotNumber, Overflow };
TextNumber textToCurrency(std::u16string_view text, int64_t &scaled,
                          const LocaleFacts &locale = usEnglish());

// Rounds to `digits` decimals, halves to the even neighbour, as Round, CInt and
// CLng do. `digits` below 0 is treated as 0 (the caller rejects it first).
double roundHalfEven(double v, int digits);

// What FormatNumber, FormatCurrency and FormatPercent format: a Double, or a
// Currency (value * 10000) taken from its exact digits.
struct Amount {
    double value = 0;
    bool isCurrency = false;
    int64_t scaled = 0;

    Amount(double v) : value(v) {}
    static Amount currency(int64_t scaledValue)
    {
        Amount a(0);
        a.isCurrency = true;
        a.scaled = scaledValue;
        return a;
    }
};

// The optional arguments of the three: `digitsAfterDecimal` -1 means the
// locale default (2); the three tristates take -1 true, 0 false, -2 default
// (leading digit yes, grouping yes, parentheses no, except for money in a
// locale that writes negative amounts in parentheses).
struct FormatOptions {
    int digitsAfterDecimal = -1;
    int includeLeadingDigit = -2;
    int useParensForNegative = -2;
    int groupDigits = -2;
};

std::u16string formatNumber(const Amount &v, const FormatOptions &options,
                            const LocaleFacts &locale = usEnglish());
std::u16string formatCurrency(const Amount &v, const FormatOptions &options,
                              const LocaleFacts &locale = usEnglish());
std::u16string formatPercent(const Amount &v, const FormatOptions &options,
                             const LocaleFacts &locale = usEnglish());

} // namespace vbs
