#pragma once
// Currency: VBScript's fixed-point money type.
//
// A Currency is a 64-bit integer count of ten-thousandths, so it holds
// -922,337,203,685,477.5808 to 922,337,203,685,477.5807 with exactly four
// decimals. Everything that makes a Currency works on that integer: a whole
// number is multiplied by 10,000 exactly, a Double is rounded from its exact
// binary value (never from the product `d * 10000`, which a Double cannot hold
// beyond 2^53), text is read digit by digit, and sums and products are computed
// in 128 bits. Rounding at the fourth decimal is half to even, as VBScript's
// conversions round. Every function returns false when the result falls outside
// the range; the caller raises Overflow.

#include <cstdint>
#include <string_view>

namespace vbs::currency {

// Ten-thousandths in one unit.
constexpr int64_t Scale = 10000;

// A whole number as a Currency.
bool fromInteger(int64_t whole, int64_t &scaled);

// The exact value of `v` rounded half to even at the fourth decimal.
bool fromDouble(double v, int64_t &scaled);

// A plain decimal number: digits with at most one '.', then optionally 'e' or
// 'E', a sign and exponent digits (the form textToNumber cleans a number's text
// into). Digits beyond the fourth decimal round half to even.
bool fromDecimalText(std::string_view text, bool negative, int64_t &scaled);

bool add(int64_t a, int64_t b, int64_t &sum);
bool subtract(int64_t a, int64_t b, int64_t &difference);
bool multiply(int64_t a, int64_t b, int64_t &product);
bool negate(int64_t a, int64_t &negated);

// Round(c, digits): half to even at `digits` decimals (4 or more changes nothing).
bool round(int64_t scaled, int digits, int64_t &rounded);

// The whole part towards zero (Fix) or downwards (Int), still scaled.
bool wholePart(int64_t scaled, bool downwards, int64_t &whole);

// The nearest Double.
double toDouble(int64_t scaled);

} // namespace vbs::currency
