// Number <-> text conversions with VBScript's rules. The digits come from
// std::to_chars, correctly rounded to the digits wanted, so this file decides
// the layout: how many significant digits, fixed or exponent form, and the
// "E+15"/"E-05" exponent spelling.

#include "script/support/numbertext.h"

#include "script/support/currency.h"
#include "script/support/decimaldigits.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace vbs {

namespace {

using detail::asciiToUtf16;

// Lays out a number given as significant digits and a decimal exponent (the
// value is d.ddd * 10^exponent). Fixed notation is used while the exponent is
// in [-4, significant - 1]; outside that VBScript writes "d.dddE+XX" with at
// least two exponent digits.
size_t layoutDigits(bool negative, const char *digits, int count, int exponent,
                    int significant, char *out)
{
    // Trailing zeros of the mantissa never show.
    while (count > 1 && digits[count - 1] == '0')
        --count;

    char *p = out;
    if (negative)
        *p++ = '-';

    if (exponent >= significant || exponent < -4) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            std::memcpy(p, digits + 1, count - 1);
            p += count - 1;
        }
        *p++ = 'E';
        *p++ = exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            *p++ = '0';
        p = std::to_chars(p, p + 8, magnitude).ptr;
        return static_cast<size_t>(p - out);
    }

    if (exponent < 0) {
        *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *p++ = '0';
        std::memcpy(p, digits, count);
        p += count;
        return static_cast<size_t>(p - out);
    }

    const int integerDigits = exponent + 1;
    if (count <= integerDigits) {
        std::memcpy(p, digits, count);
        p += count;
        for (int i = count; i < integerDigits; ++i)
            *p++ = '0';
    } else {
        std::memcpy(p, digits, integerDigits);
        p += integerDigits;
        *p++ = '.';
        std::memcpy(p, digits + integerDigits, count - integerDigits);
        p += count - integerDigits;
    }
    return static_cast<size_t>(p - out);
}

// CStr of a Double or Single: the rounded digits laid out.
// The text with the locale's decimal separator in place of the point.
std::u16string withDecimal(const char *text, size_t length, const LocaleFacts &locale)
{
    std::u16string out = asciiToUtf16(text, length);
    if (locale.decimal != u'.') {
        for (char16_t &c : out)
            if (c == u'.')
                c = locale.decimal;
    }
    return out;
}

template <typename Float>
std::u16string floatToText(Float v, int significant, const LocaleFacts &locale)
{
    if (v == 0)
        return u"0";
    if (std::isnan(v))
        return u"-1.#IND";
    if (std::isinf(v))
        return v < 0 ? u"-1.#INF" : u"1.#INF";

    const bool negative = v < 0;
    const detail::DecimalDigits d = detail::toDecimalDigits(negative ? -v : v, significant);
    char out[64];
    size_t length = layoutDigits(negative, d.digits, d.count, d.exponent, significant, out);
    return withDecimal(out, length, locale);
}

bool isWhite(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'
           || c == 0xA0 || c == 0x3000;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// "&H..." and "&O..." as number text. The digits are taken as a 32-bit
// pattern, so "&HFFFFFFFF" is -1, as VBScript converts it.
bool radixToNumber(std::u16string_view text, double &value)
{
    if (text.size() < 3)
        return false;
    const char16_t kind = text[1] | 0x20;
    int shift;
    if (kind == u'h')
        shift = 4;
    else if (kind == u'o')
        shift = 3;
    else
        return false;
    uint64_t bits = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        char16_t c = text[i];
        unsigned digit;
        if (isDigit(c))
            digit = c - u'0';
        else if (shift == 4 && (c | 0x20) >= u'a' && (c | 0x20) <= u'f')
            digit = (c | 0x20) - u'a' + 10;
        else
            return false;
        if (digit >= (1u << shift))
            return false;
        bits = (bits << shift) | digit;
        if (bits > 0xFFFFFFFFull)
            return false;
    }
    value = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    return true;
}

} // namespace

std::u16string doubleToText(double v, const LocaleFacts &locale)
{
    // Whole numbers are by far the commonest case (loop counters, sums);
    // they need no exponent handling at all.
    if (v == std::trunc(v) && v > -1e15 && v < 1e15) {
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(v));
        return asciiToUtf16(buffer, static_cast<size_t>(result.ptr - buffer));
    }
    return floatToText(v, 15, locale);
}

std::u16string singleToText(float v, const LocaleFacts &locale)
{
    return floatToText(v, 7, locale);
}

std::u16string currencyToText(int64_t scaled, const LocaleFacts &locale)
{
    const bool negative = scaled < 0;
    // Through unsigned so that the most negative Currency negates safely.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled)
                                        : static_cast<uint64_t>(scaled);
    char buffer[32];
    char *p = buffer;
    if (negative)
        *p++ = '-';
    p = std::to_chars(p, buffer + sizeof buffer, magnitude / 10000).ptr;
    unsigned fraction = static_cast<unsigned>(magnitude % 10000);
    if (fraction != 0) {
        *p++ = '.';
        char digits[4];
        for (int i = 3; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        int count = 4;
        while (digits[count - 1] == '0')
            --count;
        std::memcpy(p, digits, count);
        p += count;
    }
    return withDecimal(buffer, static_cast<size_t>(p - buffer), locale);
}

namespace {

std::u16string_view trimWhite(std::u16string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isWhite(text[begin]))
        ++begin;
    while (end > begin && isWhite(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Whether `text` holds the currency symbol at `i`; moves past it.
bool skipSymbol(std::u16string_view text, size_t &i, std::u16string_view symbol)
{
    if (symbol.empty() || i >= text.size() || text[i] != symbol[0]
        || text.substr(i, symbol.size()) != symbol)
        return false;
    i += symbol.size();
    return true;
}

// A number's text without its decoration: `clean` gets the digits, the point
// and the exponent ("1234.5e-3"), `negative` the sign. False when the text is
// not a number.
bool cleanNumberText(std::u16string_view body, const LocaleFacts &locale, std::string &clean,
                     bool &negative)
{
    clean.reserve(body.size());
    negative = false;
    bool sawSign = false;
    bool sawParen = false;
    bool sawCurrency = false;
    size_t i = 0;

    // Leading decoration: one sign, an opening parenthesis, the currency
    // symbol, in any order ("-$5", "$-5", "($5)", "- 5"), with spaces between.
    while (i < body.size()) {
        const char16_t c = body[i];
        if ((c == u'-' || c == u'+') && !sawSign) {
            sawSign = true;
            negative = c == u'-';
        } else if (c == u'(' && !sawParen) {
            sawParen = true;
        } else if (!sawCurrency && skipSymbol(body, i, locale.currency)) {
            sawCurrency = true;
            continue;
        } else if (!isWhite(c)) {
            break;
        }
        ++i;
    }

    // Copies, because writing `clean` could otherwise change them as far as
    // the compiler knows. A no-break space that groups digits is often typed
    // as a plain one.
    const char16_t group = locale.group;
    const char16_t decimal = locale.decimal;
    const bool spaceGroups = group == 0xA0;
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < body.size(); ++i) {
        const char16_t c = body[i];
        if (isDigit(c)) {
            sawDigit = true;
            clean.push_back(static_cast<char>(c));
        } else if (sawDigit && !sawPoint
                   && (c == group
                       || (spaceGroups && c == u' ' && i + 1 < body.size() && isDigit(body[i + 1])))) {
            // Group separators are accepted wherever they fall in the whole part.
        } else if (c == decimal && !sawPoint) {
            sawPoint = true;
            clean.push_back('.');
        } else {
            break;
        }
    }
    if (!sawDigit)
        return false;

    if (i < body.size() && (body[i] == u'e' || body[i] == u'E')) {
        ++i;
        clean.push_back('e');
        if (i < body.size() && (body[i] == u'+' || body[i] == u'-'))
            clean.push_back(static_cast<char>(body[i++]));
        bool exponentDigit = false;
        while (i < body.size() && isDigit(body[i])) {
            exponentDigit = true;
            clean.push_back(static_cast<char>(body[i++]));
        }
        if (!exponentDigit)
            return false;
    }

    // Trailing decoration: the currency symbol ("1,50 €"), then the closing
    // parenthesis or a trailing sign. Parentheses mean negative whatever sign
    // they hold: "(-5)" is -5.
    while (i < body.size() && isWhite(body[i]))
        ++i;
    if (!sawCurrency && skipSymbol(body, i, locale.currency)) {
        while (i < body.size() && isWhite(body[i]))
            ++i;
    }
    if (sawParen) {
        if (i >= body.size() || body[i] != u')')
            return false;
        ++i;
        negative = true;
    } else if (i < body.size() && !sawSign && (body[i] == u'-' || body[i] == u'+')) {
        negative = body[i] == u'-';
        ++i;
    }
    return i == body.size();
}

} // namespace

bool textToNumber(std::u16string_view text, double &value, const LocaleFacts &locale)
{
    const std::u16string_view body = trimWhite(text);
    if (body.empty())
        return false;

    if (body[0] == u'&')
        return radixToNumber(body, value);

    // Plain digits (loop counters, ids) are exact without from_chars.
    if (body.size() <= 15) {
        int64_t whole = 0;
        size_t k = 0;
        while (k < body.size() && isDigit(body[k]))
            whole = whole * 10 + (body[k++] - u'0');
        if (k == body.size()) {
            value = static_cast<double>(whole);
            return true;
        }
    }

    // The cleaned number goes to from_chars. Short numbers stay in the
    // string's inline buffer.
    std::string clean;
    bool negative = false;
    if (!cleanNumberText(body, locale, clean, negative))
        return false;
    double parsed = 0;
    const char *first = clean.data();
    const char *last = first + clean.size();
    auto result = std::from_chars(first, last, parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is not a Double.
        const size_t e = clean.find('e');
        const bool tooSmall = e != std::string::npos && e + 1 < clean.size() && clean[e + 1] == '-';
        if (!tooSmall)
            return false;
        parsed = 0;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

TextNumber textToCurrency(std::u16string_view text, int64_t &scaled, const LocaleFacts &locale)
{
    const std::u16string_view body = trimWhite(text);
    if (body.empty())
        return TextNumber::NotNumber;
    if (body[0] == u'&') {
        double value;
        if (!radixToNumber(body, value))
            return TextNumber::NotNumber;
        return currency::fromInteger(static_cast<int64_t>(value), scaled) ? TextNumber::Ok : TextNumber::Overflow;
    }
    std::string clean;
    bool negative = false;
    if (!cleanNumberText(body, locale, clean, negative))
        return TextNumber::NotNumber;
    return currency::fromDecimalText(clean, negative, scaled) ? TextNumber::Ok : TextNumber::Overflow;
}

double roundHalfEven(double v, int digits)
{
    if (!std::isfinite(v))
        return v;
    if (digits <= 0)
        return std::nearbyint(v);
    if (digits > 22)
        return v;
    const double scale = std::pow(10.0, digits);
    const double scaled = v * scale;
    // Beyond 2^52 there is no fraction left to round.
    if (std::fabs(scaled) >= 4503599627370496.0)
        return v;
    return std::nearbyint(scaled) / scale;
}

} // namespace vbs
