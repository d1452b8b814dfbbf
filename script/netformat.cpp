// .NET's composite formatting (netformat.h).

#include "netformat.h"
#include "convert.h"
#include "interpreter.h"
#include "netinterop.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace vbs {

namespace {

constexpr std::u16string_view BadFormat = u"Input string was not in a correct format.";
constexpr std::u16string_view BadIndex =
    u"Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

// Widens char by char without decoding, so it suits only ASCII text such as the digits, signs and
// separators built below.
std::u16string ascii(const std::string &s)
{
    return std::u16string(s.begin(), s.end());
}

// The decimal digits of |d| rounded half away from zero at `decimals` places,
// from its shortest 15-digit form as .NET Framework rounds: "2.345" to two
// places is "2.35". Returns the whole part's digits and the fraction's.
void fixedDigits(double d, int decimals, std::string &whole, std::string &fraction)
{
    char buf[64];
    // Fourteen places after the leading digit make 15 significant digits, which hides binary
    // noise: 2.345, which has no exact binary form, prints as 2.34500000000000e+00. The sign is
    // dropped here, so the callers put it back.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(d));
    // buf: D.DDDDDDDDDDDDDDe[+-]XX
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    int exponent = std::atoi(buf + 17);
    // The digits with the decimal point after position exponent + 1.
    int point = exponent + 1;
    // A value below 0.1 has its first digit further right than the point: 0.00123 has exponent -3,
    // so point is -2 and two zeros go in front, giving 00123... with the point at 0.
    if (point < 0) {
        digits.insert(0, size_t(-point), '0');
        point = 0;
    }
    // Without these zeros the resize below would lengthen the string with NUL characters.
    if (int(digits.size()) < point + decimals)
        digits.append(size_t(point + decimals - int(digits.size())), '0');
    // Must be read before the resize cuts the digit off. The first dropped digit alone decides,
    // and since the digits carry no sign, a half moves away from zero.
    bool roundUp = int(digits.size()) > point + decimals && digits[size_t(point + decimals)] >= '5';
    digits.resize(size_t(point + decimals));
    if (roundUp) {
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[size_t(i)] == '9'; --i)
            digits[size_t(i)] = '0';
        // The carry ran off the front: 9.996 to two places is cut to 999, becomes 000, then 1000
        // with the point moved from 1 to 2, which reads 10.00. An empty string ends here too: 0.5
        // to no places keeps no digits and becomes 1.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++point;
        } else {
            ++digits[size_t(i)];
        }
    }
    whole = digits.substr(0, size_t(point));
    fraction = digits.substr(size_t(point));
    // The whole part is never left empty: it is "0" when it has no other digit, which customFormat
    // tests for.
    size_t nonZero = whole.find_first_not_of('0');
    whole = nonZero == std::string::npos ? "0" : whole.substr(nonZero);
}

std::string grouped(const std::string &whole)
{
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 gets one before the
        // 2 and one before the 5.
        if (i != 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return out;
}

// Judges the digits after rounding, so that -0.001 at two places is written 0.00 and not -0.00. An
// empty string counts as zero.
bool isZero(const std::string &whole, const std::string &fraction)
{
    return whole.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
}

// A custom numeric format of "0", "#", "," and "." only; false for any other.
bool customFormat(double d, std::u16string_view spec, std::u16string &out)
{
    size_t point = spec.find(u'.');
    std::u16string_view intPart = spec.substr(0, point);
    std::u16string_view fracPart = point == std::u16string_view::npos ? std::u16string_view() : spec.substr(point + 1);
    bool group = false;
    int minWhole = 0, minFraction = 0, maxFraction = 0;
    for (char16_t c : intPart) {
        if (c == u'0')
            ++minWhole;
        else if (c == u',')
            group = true;
        else if (c != u'#')
            return false;
    }
    for (char16_t c : fracPart) {
        // The minimum is the count up to the last "0", so a "#" standing before a "0" becomes
        // obligatory as well: "0.#0" asks for two places at least and at most.
        if (c == u'0')
            minFraction = ++maxFraction;
        else if (c == u'#')
            ++maxFraction;
        else
            return false;
    }
    std::string whole, fraction;
    fixedDigits(d, maxFraction, whole, fraction);
    // Rounding filled all maxFraction places; those asked for by "#" alone go again when zero.
    // With "0.0##", 1.5 gives 500, which shrinks to 5.
    while (int(fraction.size()) > minFraction && fraction.back() == '0')
        fraction.pop_back();
    // With no "0" before the point a zero whole part disappears: "#.##" writes 0.5 as ".5", and 0
    // as an empty text.
    if (whole == "0" && minWhole == 0)
        whole.clear();
    if (int(whole.size()) < minWhole)
        whole.insert(0, size_t(minWhole - int(whole.size())), '0');
    // Grouping comes after the padding, so the added zeros are grouped too: "0,000" writes 12 as
    // 0,012.
    std::string text = (d < 0 && !isZero(whole, fraction) ? "-" : "") + (group ? grouped(whole) : whole);
    if (!fraction.empty())
        text += "." + fraction;
    out = ascii(text);
    return true;
}

// A standard numeric format ("N2", "X8"...); false when `spec` is none, or
// does not apply to the value (D and X take whole numbers only).
bool standardFormat(const Variant &v, std::u16string_view spec, std::u16string &out)
{
    // A letter and at most two digits of precision. Longer ones such as "0.00" are left for
    // customFormat.
    if (spec.empty() || spec.size() > 3)
        return false;
    // Clearing this bit makes an ASCII letter upper case. X and E look at spec[0] again, because
    // there its case shows in the result.
    char letter = char(spec[0] & ~0x20);
    // Stays -1 when no precision is given, so that a format can tell "N", which means two places,
    // from "N0".
    int precision = -1;
    for (size_t i = 1; i < spec.size(); ++i) {
        if (spec[i] < u'0' || spec[i] > u'9')
            return false;
        precision = (precision < 0 ? 0 : precision * 10) + (spec[i] - u'0');
    }
    ClrType type = clrTypeOf(v);
    bool whole = type == ClrType::Byte || type == ClrType::Int16 || type == ClrType::Int32;
    // A Currency holds ten-thousandths, so 12345 stands for 1.2345. NaN marks a value that is no
    // number, which the test below turns away.
    double d = whole ? double(v.asWhole()) : type == ClrType::Double ? v.asDouble()
             : type == ClrType::Single ? double(v.asSingle()) : type == ClrType::Decimal ? double(v.asCurrency()) / 10000
             : NAN;
    if (std::isnan(d))
        return false;
    std::string w, f, text;
    switch (letter) {
    case 'D': {
        if (!whole)
            return false;
        // The zeros are added to the bare digits and the sign afterwards, so it is not counted in
        // the precision: -42 under "D5" is -00042.
        std::string digits = std::to_string(std::llabs(v.asWhole()));
        if (int(digits.size()) < precision)
            digits.insert(0, size_t(precision - int(digits.size())), '0');
        text = (v.asWhole() < 0 ? "-" : "") + digits;
        break;
    }
    case 'X': {
        if (!whole)
            return false;
        char buf[16];
        // Narrowed to the value's own width before printing, so -1 is FFFF as an Int16 and
        // FFFFFFFF as an Int32.
        uint32_t bits = type == ClrType::Int16 ? uint16_t(v.asWhole()) : type == ClrType::Byte ? uint8_t(v.asWhole())
                      : uint32_t(v.asWhole());
        std::snprintf(buf, sizeof buf, spec[0] == u'x' ? "%x" : "%X", bits);
        text = buf;
        if (int(text.size()) < precision)
            text.insert(0, size_t(precision - int(text.size())), '0');
        break;
    }
    case 'F': case 'N': case 'P': case 'C': {
        // A percentage is scaled before it is rounded: 0.12345 becomes 12.345 and then 12.35 %.
        double value = letter == 'P' ? d * 100 : d;
        fixedDigits(value, precision < 0 ? 2 : precision, w, f);
        std::string body = letter == 'F' ? w : grouped(w);
        if (!f.empty())
            body += "." + f;
        // The sign depends on the rounded digits, and a negative currency shows it by parentheses:
        // -1234.5 is ($1,234.50).
        bool negative = value < 0 && !isZero(w, f);
        if (letter == 'C')
            text = negative ? "($" + body + ")" : "$" + body;
        else
            text = (negative ? "-" : "") + body + (letter == 'P' ? " %" : "");
        break;
    }
    case 'E': {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", precision < 0 ? 6 : precision, d);
        text = buf;
        size_t e = text.find('e');
        // .NET writes at least three exponent digits: 1.5E+003.
        std::string mantissa = text.substr(0, e), exponent = text.substr(e + 2);
        // The exponent was taken from behind its sign, so the zeros land between the two: 1500
        // under "E3" is printed as 1.500e+03 and becomes 1.500E+003.
        while (exponent.size() < 3)
            exponent.insert(0, 1, '0');
        text = mantissa + (spec[0] == u'e' ? "e" : "E") + text[e + 1] + exponent;
        break;
    }
    default:
        return false;
    }
    out = ascii(text);
    return true;
}

// Tries the standard formats, then the custom ones, then falls back on the value's own text, so a
// format that is not understood raises nothing.
std::u16string formatted(Interpreter &vm, const Variant &v, std::u16string_view spec)
{
    std::u16string text;
    if (standardFormat(v, spec, text))
        return text;
    ClrType type = clrTypeOf(v);
    // Relies on ClrType listing the number types in one run from Byte to Decimal; a new type put
    // among them would be let in here.
    if (!spec.empty() && type >= ClrType::Byte && type <= ClrType::Decimal) {
        double d;
        // A failed conversion may leave an error pending, though the fallback below is a success,
        // so the earlier state is put back.
        ScriptError saved = vm.pendingError();
        if (toDouble(vm, v, d) && customFormat(d, spec, text))
            return text;
        vm.pendingError() = saved;
    }
    return clrText(vm, v);
}

} // namespace

// Goes through the format once, appending as it goes; on failure `out` keeps what came before the
// faulty item.
bool appendComposite(Interpreter &vm, std::u16string_view format, std::span<const Variant> values, std::u16string &out)
{
    size_t i = 0;
    while (i < format.size()) {
        char16_t c = format[i++];
        // Outside an item a closing brace must be doubled. "{{{0}}}" therefore reads as an opening
        // brace, item 0 and a closing brace.
        if (c == u'}') {
            if (i < format.size() && format[i] == u'}') {
                out += u'}';
                ++i;
                continue;
            }
            return raiseClr(vm, ClrException::Format, BadFormat);
        }
        if (c != u'{') {
            out += c;
            continue;
        }
        if (i < format.size() && format[i] == u'{') {
            out += u'{';
            ++i;
            continue;
        }
        // {index[,alignment][:format]}
        size_t index = 0;
        bool digits = false;
        // The bound keeps the number from overflowing. Reading stops after at most seven
        // significant digits, and a digit left over is then found where "}" should be, which makes
        // the format malformed. The width below is bounded in the same way.
        while (i < format.size() && format[i] >= u'0' && format[i] <= u'9' && index < 1000000) {
            index = index * 10 + (format[i++] - u'0');
            digits = true;
        }
        while (i < format.size() && format[i] == u' ')
            ++i;
        int width = 0;
        bool left = false;
        if (digits && i < format.size() && format[i] == u',') {
            ++i;
            while (i < format.size() && format[i] == u' ')
                ++i;
            if (i < format.size() && format[i] == u'-') {
                left = true;
                ++i;
            }
            bool widthDigits = false;
            while (i < format.size() && format[i] >= u'0' && format[i] <= u'9' && width < 1000000) {
                width = width * 10 + (format[i++] - u'0');
                widthDigits = true;
            }
            if (!widthDigits)
                return raiseClr(vm, ClrException::Format, BadFormat);
            while (i < format.size() && format[i] == u' ')
                ++i;
        }
        std::u16string_view spec;
        if (digits && i < format.size() && format[i] == u':') {
            size_t from = ++i;
            // Stops at an opening brace too, so a brace inside the format part fails the test
            // below.
            while (i < format.size() && format[i] != u'}' && format[i] != u'{')
                ++i;
            spec = format.substr(from, i - from);
        }
        // One test for several mistakes: no index, an item that never ends, or stray characters
        // before the brace. It comes before the index is looked up, so a malformed item reports
        // BadFormat even if its argument is missing as well.
        if (!digits || i >= format.size() || format[i] != u'}')
            return raiseClr(vm, ClrException::Format, BadFormat);
        ++i;
        if (index >= values.size())
            return raiseClr(vm, ClrException::Format, BadIndex);
        std::u16string text = formatted(vm, values[index].deref(), spec);
        // The width is a minimum and never cuts: 42 gets three spaces before it under "{0,5}",
        // after it under "{0,-5}", and none under "{0,1}".
        if (text.size() < size_t(width) && !left)
            out.append(size_t(width) - text.size(), u' ');
        out += text;
        if (text.size() < size_t(width) && left)
            out.append(size_t(width) - text.size(), u' ');
    }
    return true;
}

} // namespace vbs
