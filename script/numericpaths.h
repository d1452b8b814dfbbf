#pragma once

// The typed fast paths of the arithmetic and comparison operators: Integer and
// Long with each other (promoted Integer -> Long -> Double as VBScript does on
// overflow) and Doubles mixed with them. Both ways of running an operator use
// them, the tree's operator nodes (operator_nodes.cpp) and compiled code
// (bytecode_run.cpp). They answer "not mine" for everything else, which goes to
// binaryOp(), the one place that holds the full rules; a fast path only ever
// gives the result binaryOp() would give.

#include "ast.h"
#include "value.h"

#include <cmath>
#include <cstdint>
#include <new>

namespace vbs::numeric {

inline bool isIntTag(Tag t) { return t == Tag::Integer || t == Tag::Long; }
inline bool isPlainNumberTag(Tag t) { return isIntTag(t) || t == Tag::Double; }
inline int64_t intValue(const Variant &v) { return v.asWhole(); }
// Of two integer tags, whether either is Long (Integer and Long differ in the low bit).
static_assert((unsigned(Tag::Integer) & 1) == 0 && unsigned(Tag::Long) == (unsigned(Tag::Integer) | 1));
inline bool eitherLong(Tag a, Tag b) { return ((unsigned(a) | unsigned(b)) & 1) != 0; }
inline double doubleValue(const Variant &v)
{
    switch (v.tag()) {
    case Tag::Integer: return v.asInteger();
    case Tag::Long: return v.asLong();
    default: return v.asDouble();
    }
}

// Stores a number. Fresh: `out` is known to hold nothing to let go of (a register
// of compiled code holding at most a number), so the store is just the bits.
template <bool Fresh>
[[gnu::always_inline]] inline void put(Variant &out, Variant number)
{
    if constexpr (Fresh)
        new (&out) Variant(std::move(number));
    else
        out = std::move(number);
}

// An integer result in the narrowest of Integer (when both operands were), Long, Double.
template <bool Fresh = false>
[[gnu::always_inline]] inline void storeInt(int64_t r, bool longs, Variant &out)
{
    if (!longs && r >= -32768 && r <= 32767)
        put<Fresh>(out, Variant::integer(int16_t(r)));
    else if (r >= INT32_MIN && r <= INT32_MAX)
        put<Fresh>(out, Variant::longValue(int32_t(r)));
    else
        put<Fresh>(out, Variant::dbl(double(r)));
}

template <Op O>
constexpr bool compare(auto x, auto y)
{
    if constexpr (O == Op::Eq) return x == y;
    else if constexpr (O == Op::Ne) return x != y;
    else if constexpr (O == Op::Lt) return x < y;
    else if constexpr (O == Op::Gt) return x > y;
    else if constexpr (O == Op::Le) return x <= y;
    else return x >= y;
}

// Stores the result of arithmetic operator O on two Integer or Long values x
// and y (`longs`: either is a Long); false when it is no plain case (a division
// by zero). SafeDivisor: y is known to be neither 0 nor -1.
template <Op O, bool Fresh = false, bool SafeDivisor = false>
[[gnu::always_inline]] inline bool intArithmetic(int64_t x, int64_t y, bool longs, Variant &out)
{
    if constexpr (O == Op::Add) {
        storeInt<Fresh>(x + y, longs, out);
        return true;
    } else if constexpr (O == Op::Sub) {
        storeInt<Fresh>(x - y, longs, out);
        return true;
    } else if constexpr (O == Op::Mul) {
        storeInt<Fresh>(x * y, longs, out);
        return true;
    } else if constexpr (O == Op::Mod || O == Op::IntDiv) {
        if (SafeDivisor || (y != 0 && !(y == -1 && x == INT32_MIN))) {
            // Both fit in 32 bits, and a 32-bit division is much cheaper.
            int32_t x32 = int32_t(x), y32 = int32_t(y);
            storeInt<Fresh>(O == Op::Mod ? x32 % y32 : x32 / y32, longs, out);
            return true;
        }
    } else if constexpr (O == Op::Div) {
        if (y != 0) {
            put<Fresh>(out, Variant::dbl(double(x) / double(y)));
            return true;
        }
    }
    return false;
}

// Stores the result of arithmetic operator O on a plain numeric case; false when
// it is none. Reads both operands before it stores, so `out` may be one of them
// (unless Fresh: see put()).
template <Op O, bool Fresh = false>
[[gnu::always_inline]] inline bool arithmetic(const Variant &a, const Variant &b, Variant &out)
{
    Tag ta = a.tag(), tb = b.tag();
    if (isIntTag(ta) && isIntTag(tb)) {
        if (intArithmetic<O, Fresh>(intValue(a), intValue(b), eitherLong(ta, tb), out))
            return true;
    } else if constexpr (O == Op::Add || O == Op::Sub || O == Op::Mul || O == Op::Div) {
        if (isPlainNumberTag(ta) && isPlainNumberTag(tb)) {
            // At least one Double: the result is a Double unless it overflows.
            double x = doubleValue(a), y = doubleValue(b);
            double r = O == Op::Add ? x + y : O == Op::Sub ? x - y : O == Op::Mul ? x * y : x / y;
            if (std::abs(r) <= 1.79769313486231570e308 && !(O == Op::Div && y == 0)) {
                put<Fresh>(out, Variant::dbl(r));
                return true;
            }
        }
    }
    return false;
}

// Comparison operator O on a plain numeric case: 1 true, 0 false, -1 not one.
template <Op O>
[[gnu::always_inline]] inline int comparison(const Variant &a, const Variant &b)
{
    Tag ta = a.tag(), tb = b.tag();
    if (isIntTag(ta) && isIntTag(tb))
        return compare<O>(intValue(a), intValue(b));
    if (isPlainNumberTag(ta) && isPlainNumberTag(tb))
        return compare<O>(doubleValue(a), doubleValue(b));
    return -1;
}

} // namespace vbs::numeric
