#pragma once
// Numbers as VBScript writes and reads them (en-US).
//
// CStr of a Double keeps 15 significant digits and switches to the exponent
// form ("1E+15", "1.5E-05") when the decimal exponent is 15 or more, or below
// -4; a Single does the same with 7 digits. Reading goes the other way: the
// string-to-number coercion VBScript applies in CDbl, arithmetic on strings
// and IsNumeric. Everything here is plain C++ over UTF-16 text, so the engine's
// Variant wraps it rather than the other way round.

#include <cstdint>
#include <string>
#include <string_view>

namespace vbs {

// CStr of a Double.
std::u16string doubleToText(double v);

// CStr of a Single.
std::u16string singleToText(float v);

// CStr of a Currency, given as value * 10000.
std::u16string currencyToText(int64_t scaled);

// VBScript's string-to-number coercion: surrounding white space, a leading or
// trailing sign, parentheses for a negative number, a leading "$", commas in
// the integer part, a decimal point, an exponent, and "&H"/"&O" numbers.
// Returns false when the text is not a number (the caller raises Type
// mismatch) or is too large for a Double.
bool textToNumber(std::u16string_view text, double &value);

// CCur's reading of text: the forms textToNumber accepts, read digit by digit
// into a Currency (currency.h) so that no digit passes through a Double.
enum class TextNumber { Ok, NotNumber, Overflow };
TextNumber textToCurrency(std::u16string_view text, int64_t &scaled);

// Rounds to `digits` decimals, halves to the even neighbour, as Round, CInt and
// CLng do. `digits` below 0 is treated as 0 (the caller rejects it first).
double roundHalfEven(double v, int digits);

// FormatNumber, FormatCurrency, FormatPercent. `digitsAfterDecimal` -1 means the
// locale default (2); the three tristates take -1 true, 0 false, -2 default
// (leading digit yes, parentheses no, grouping yes).
std::u16string formatNumber(double v, int digitsAfterDecimal, int includeLeadingDigit,
                            int useParensForNegative, int groupDigits);
std::u16string formatCurrency(double v, int digitsAfterDecimal, int includeLeadingDigit,
                              int useParensForNegative, int groupDigits);
std::u16string formatPercent(double v, int digitsAfterDecimal, int includeLeadingDigit,
                             int useParensForNegative, int groupDigits);

} // namespace vbs
