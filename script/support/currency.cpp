#include "script/support/currency.h"

#include <cmath>
#include <limits>

namespace vbs::currency {

namespace {

using Wide = unsigned __int128;

constexpr Wide MaxPositive = Wide(std::numeric_limits<int64_t>::max());
constexpr Wide MaxNegative = MaxPositive + 1; // the magnitude of the most negative Currency

// A sign and a magnitude back into the range, or false.
bool fit(bool negative, Wide magnitude, int64_t &out)
{
    if (magnitude > (negative ? MaxNegative : MaxPositive))
        return false;
    // Through unsigned arithmetic so that the most negative value needs no negation of a signed one.
    const uint64_t bits = uint64_t(magnitude);
    out = int64_t(negative ? 0 - bits : bits);
    return true;
}

Wide magnitudeOf(__int128 v)
{
    return v < 0 ? Wide(0) - Wide(v) : Wide(v);
}

// magnitude / divisor, rounded half to even.
Wide divideHalfEven(Wide magnitude, Wide divisor)
{
    Wide quotient = magnitude / divisor;
    const Wide remainder = magnitude % divisor;
    const Wide twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient & 1)))
        ++quotient;
    return quotient;
}

} // namespace

bool fromInteger(int64_t whole, int64_t &scaled)
{
    return !__builtin_mul_overflow(whole, Scale, &scaled);
}

bool fromDouble(double v, int64_t &scaled)
{
    // Past 1e15 nothing fits (the range ends near 9.2e14); this also keeps the
    // product below 2^67.
    if (!(std::fabs(v) < 1e15))
        return false;
    if (v == 0) {
        scaled = 0;
        return true;
    }
    // v is mantissa * 2^exponent with a 53-bit integer mantissa, exactly.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(v), &exponent);
    const auto mantissa = Wide(int64_t(std::ldexp(fraction, 53)));
    exponent -= 53;
    const Wide product = mantissa * Wide(Scale);
    Wide magnitude;
    if (exponent >= 0) {
        magnitude = product << exponent; // below 2^67 * 2^-3 here: |v| < 1e15 < 2^50
    } else {
        const int shift = -exponent;
        // Beyond 2^70 the product (below 2^67) rounds to nothing anyway.
        magnitude = shift > 70 ? 0 : divideHalfEven(product, Wide(1) << shift);
    }
    return fit(v < 0, magnitude, scaled);
}

bool fromDecimalText(std::string_view text, bool negative, int64_t &scaled)
{
    // The significant digits (no leading zeros), and how many of them stand
    // before the point, or how many zeros stand between the point and them.
    char digits[64];
    int count = 0;
    bool dropped = false; // a nonzero digit beyond the 64 kept, for rounding
    bool sawPoint = false;
    long integerDigits = 0;
    long fractionZeros = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.') {
            sawPoint = true;
        } else if (count == 0 && c == '0') {
            if (sawPoint)
                ++fractionZeros;
        } else {
            if (!sawPoint)
                ++integerDigits;
            if (count < int(sizeof digits))
                digits[count++] = c;
            else if (c != '0')
                dropped = true;
        }
    }
    long exponent = 0;
    if (i < text.size()) {
        ++i;
        const bool expNegative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        for (; i < text.size(); ++i) {
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (count == 0) {
        scaled = 0;
        return true;
    }
    // The digits are 0.d1d2d3... * 10^(point + exponent); the Currency keeps
    // `whole` of them before its own implied point four decimals further.
    const long point = integerDigits > 0 ? integerDigits : -fractionZeros;
    const long whole = point + exponent + 4;
    if (whole > 19)
        return false;
    Wide magnitude = 0;
    for (long k = 0; k < whole; ++k)
        magnitude = magnitude * 10 + Wide(k < count ? digits[k] - '0' : 0);
    if (whole >= 0 && whole < count) {
        const int next = digits[whole] - '0';
        bool beyond = dropped;
        for (int k = int(whole) + 1; k < count && !beyond; ++k)
            beyond = digits[k] != '0';
        if (next > 5 || (next == 5 && (beyond || (magnitude & 1))))
            ++magnitude;
    }
    return fit(negative, magnitude, scaled);
}

bool add(int64_t a, int64_t b, int64_t &sum)
{
    return !__builtin_add_overflow(a, b, &sum);
}

bool subtract(int64_t a, int64_t b, int64_t &difference)
{
    return !__builtin_sub_overflow(a, b, &difference);
}

bool multiply(int64_t a, int64_t b, int64_t &product)
{
    const __int128 exact = __int128(a) * b; // in ten-thousandths squared
    return fit(exact < 0, divideHalfEven(magnitudeOf(exact), Wide(Scale)), product);
}

bool negate(int64_t a, int64_t &negated)
{
    return !__builtin_sub_overflow(int64_t(0), a, &negated);
}

bool round(int64_t scaled, int digits, int64_t &rounded)
{
    if (digits >= 4) {
        rounded = scaled;
        return true;
    }
    Wide unit = 1;
    for (int k = digits < 0 ? 0 : digits; k < 4; ++k)
        unit *= 10;
    const Wide units = divideHalfEven(magnitudeOf(scaled), unit);
    return fit(scaled < 0, units * unit, rounded);
}

bool wholePart(int64_t scaled, bool downwards, int64_t &whole)
{
    const int64_t towardZero = scaled / Scale * Scale;
    if (downwards && scaled < 0 && towardZero != scaled)
        return subtract(towardZero, Scale, whole);
    whole = towardZero;
    return true;
}

double toDouble(int64_t scaled)
{
    // Up to 2^53 the integer is exact and one division rounds correctly; past
    // it the whole part (below 2^50) stays exact and the fraction is added.
    if (scaled > -(int64_t(1) << 53) && scaled < (int64_t(1) << 53))
        return double(scaled) / double(Scale);
    return double(scaled / Scale) + double(scaled % Scale) / double(Scale);
}

} // namespace vbs::currency
