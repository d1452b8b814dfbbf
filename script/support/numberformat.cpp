// FormatNumber, FormatCurrency and FormatPercent in a locale's forms: its
// decimal and group separators, two decimals, a leading zero, "-" for negative
// numbers, and for money the locale's symbol on its side with its negative
// form ("($1.00)", "-£1.00", "-1,00 €"). The percent sign follows the number
// straight, in every locale.
//
// A Double is first reduced to the 15 significant digits it reliably holds and
// then rounded half away from zero in decimal, the way the system's number
// formatting rounds; so FormatNumber(1.005, 2) is "1.01" even though the binary
// value is a hair below 1.005. A Currency is formatted from its own exact
// digits: no digit of it passes through a Double.

#include "script/support/numbertext.h"

#include "script/support/decimaldigits.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vbs {

namespace {

constexpr int kTristateTrue = -1;
constexpr int kTristateFalse = 0;
constexpr int kDefaultDigits = 2;
constexpr int kMaxDigits = 255;

bool tristate(int value, bool fallback)
{
    if (value == kTristateTrue)
        return true;
    if (value == kTristateFalse)
        return false;
    return fallback;
}

struct Layout {
    int digits;
    bool leadingDigit;
    bool parens;
    bool group;
};

// The significant digits of an amount's magnitude (value = 0.d1d2... *
// 10^point) and its sign. `shift` moves the decimal point (2 for a percent).
struct Magnitude {
    detail::DecimalDigits decimal{};
    bool negative = false;
};

Magnitude magnitudeOf(const Amount &amount, int shift)
{
    Magnitude m;
    if (amount.isCurrency) {
        const int64_t scaled = amount.scaled;
        m.negative = scaled < 0;
        uint64_t rest = m.negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
        char reversed[24];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        for (int i = 0; i < count; ++i)
            m.decimal.digits[i] = reversed[count - 1 - i];
        m.decimal.count = count;
        // The last digit is the fourth decimal.
        m.decimal.exponent = count - 1 - 4 + shift;
        return m;
    }
    const double v = amount.value;
    m.negative = v < 0;
    if (v != 0 && std::isfinite(v)) {
        m.decimal = detail::toDecimalDigits(std::fabs(v), 15);
        m.decimal.exponent += shift;
    } else {
        m.decimal.digits[0] = '0';
        m.decimal.count = 1;
    }
    return m;
}

// Writes the magnitude rounded to `digits` decimals into `out` ("1,234.57");
// returns whether anything other than zero digits was written, so that a value
// that rounds to zero does not keep its minus sign.
bool appendMagnitude(Magnitude &m, const Layout &layout, const LocaleFacts &locale,
                     std::u16string &out)
{
    char *digits = m.decimal.digits;
    int count = m.decimal.count;
    int point = m.decimal.exponent + 1;

    // Round half away from zero at the last kept decimal.
    const int keep = point + layout.digits;
    if (keep < count) {
        const bool up = keep >= 0 && digits[keep] >= '5';
        count = keep < 0 ? 0 : keep;
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9') {
                digits[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[i];
            } else {
                // All nines carried out (or nothing was kept): one more digit.
                for (int k = count; k > 0; --k)
                    digits[k] = digits[k - 1];
                digits[0] = '1';
                ++count;
                ++point;
            }
        }
    }
    auto digitAt = [&](int index) { return char16_t(index >= 0 && index < count ? digits[index] : '0'); };

    bool nonZero = false;
    for (int i = 0; i < count; ++i)
        nonZero = nonZero || digits[i] != '0';

    const size_t start = out.size();
    if (point > 0) {
        for (int i = 0; i < point; ++i) {
            if (layout.group && i > 0 && (point - i) % 3 == 0)
                out.push_back(locale.group);
            out.push_back(digitAt(i));
        }
    } else if (layout.leadingDigit) {
        out.push_back(u'0');
    }
    if (layout.digits > 0) {
        out.push_back(locale.decimal);
        for (int i = 0; i < layout.digits; ++i)
            out.push_back(digitAt(point + i));
    }
    if (point > 0 && !layout.leadingDigit && !nonZero && layout.digits > 0) {
        // "0.00" without the leading digit is ".00".
        out.erase(start, out.find(locale.decimal, start) - start);
    }
    return nonZero;
}

enum class Style { Number, Currency, Percent };

std::u16string format(const Amount &amount, Style style, const FormatOptions &options,
                      const LocaleFacts &locale)
{
    Layout layout{};
    // The engine rejects silly counts first; the cap only keeps the output bounded.
    layout.digits = options.digitsAfterDecimal < 0 ? kDefaultDigits
                                                   : std::min(options.digitsAfterDecimal, kMaxDigits);
    layout.leadingDigit = tristate(options.includeLeadingDigit, true);
    layout.parens = tristate(options.useParensForNegative,
                             style == Style::Currency
                                 && locale.negative == LocaleFacts::Negative::Parentheses);
    layout.group = tristate(options.groupDigits, true);

    Magnitude m = magnitudeOf(amount, style == Style::Percent ? 2 : 0);
    std::u16string body;
    body.reserve(32);
    const bool negative = appendMagnitude(m, layout, locale, body) && m.negative;

    std::u16string text;
    text.reserve(body.size() + 8);
    if (negative)
        text += layout.parens ? u'(' : u'-';
    if (style == Style::Currency && locale.symbol == LocaleFacts::Symbol::Before)
        text += locale.currency;
    text += body;
    if (style == Style::Currency && locale.symbol == LocaleFacts::Symbol::AfterSpaced) {
        text += u' ';
        text += locale.currency;
    }
    if (style == Style::Percent)
        text += u'%';
    if (negative && layout.parens)
        text += u')';
    return text;
}

} // namespace

std::u16string formatNumber(const Amount &v, const FormatOptions &options, const LocaleFacts &locale)
{
    return format(v, Style::Number, options, locale);
}

std::u16string formatCurrency(const Amount &v, const FormatOptions &options, const LocaleFacts &locale)
{
    return format(v, Style::Currency, options, locale);
}

std::u16string formatPercent(const Amount &v, const FormatOptions &options, const LocaleFacts &locale)
{
    return format(v, Style::Percent, options, locale);
}

} // namespace vbs
