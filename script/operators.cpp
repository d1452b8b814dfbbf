// VBScript's operators on Variants: the result subtype rules, overflow
// promotion (Integer -> Long -> Double), Null propagation and the three-valued
// logic of And/Or/Imp with Null.

#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "script/support/currency.h"
#include "script/support/numbertext.h"

#include <cmath>

namespace vbs {

namespace {

// Numeric rank of a subtype after toNumeric(): the wider rank wins.
enum Rank { RByte = 1, RInteger = 2, RLong = 3, RSingle = 4, RDouble = 5, RCurrency = 6, RDate = 7 };

int rankOf(const Variant &v)
{
    switch (v.tag()) {
    case Tag::Byte: return RByte;
    case Tag::Integer: return RInteger;
    case Tag::Long: return RLong;
    case Tag::Single: return RSingle;
    case Tag::Double: return RDouble;
    case Tag::Currency: return RCurrency;
    case Tag::Date: return RDate;
    default: return RDouble;
    }
}

int64_t intOf(const Variant &v)
{
    switch (v.tag()) {
    case Tag::Byte: return v.asByte();
    case Tag::Integer: return v.asInteger();
    case Tag::Long: return v.asLong();
    default: return 0;
    }
}

double dblOf(const Variant &v)
{
    switch (v.tag()) {
    case Tag::Byte: return v.asByte();
    case Tag::Integer: return v.asInteger();
    case Tag::Long: return v.asLong();
    case Tag::Single: return v.asSingle();
    case Tag::Currency: return currency::toDouble(v.asCurrency());
    default: return v.asDouble();
    }
}

// The integer result in the narrowest type at least as wide as `rank`.
Variant intResult(int64_t r, int rank)
{
    if (rank == RByte && r >= 0 && r <= 255)
        return Variant::byte(uint8_t(r));
    if (rank <= RInteger && r >= -32768 && r <= 32767)
        return Variant::integer(int16_t(r));
    if (r >= INT32_MIN && r <= INT32_MAX)
        return Variant::longValue(int32_t(r));
    return Variant::dbl(double(r));
}

bool doubleResult(Interpreter &vm, double d, Variant &out, Tag tag = Tag::Double)
{
    if (std::isinf(d) || std::isnan(d))
        return vm.raise(err::Overflow);
    out = tag == Tag::Date ? Variant::date(d) : Variant::dbl(d);
    return true;
}

// Sums, differences and products with a Currency stay in its integer of
// ten-thousandths: the other operand converts to a Currency (a Double rounds
// at the fourth decimal), and a result outside the range is Overflow.
bool currencyArith(Interpreter &vm, Op op, const Variant &a, const Variant &b, Variant &out)
{
    int64_t x, y, z;
    if (!toCurrency(vm, a, x) || !toCurrency(vm, b, y))
        return false;
    const bool fits = op == Op::Add   ? currency::add(x, y, z)
                      : op == Op::Sub ? currency::subtract(x, y, z)
                                      : currency::multiply(x, y, z);
    if (!fits)
        return vm.raise(err::Overflow);
    out = Variant::currency(z);
    return true;
}

bool arith(Interpreter &vm, Op op, const Variant &a, const Variant &b, Variant &out)
{
    int ra = rankOf(a), rb = rankOf(b);
    int r = ra > rb ? ra : rb;
    if (r <= RLong) {
        int64_t x = intOf(a), y = intOf(b);
        int64_t z = op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
        out = intResult(z, r);
        return true;
    }
    // VBScript's result type with a Currency: Currency, except that a product
    // with a Single or a Double is a Double (a Date operand makes a Date, below).
    const bool floating = ra == RSingle || rb == RSingle || ra == RDouble || rb == RDouble;
    if (r == RCurrency && !(op == Op::Mul && floating))
        return currencyArith(vm, op, a, b, out);
    double x = dblOf(a), y = dblOf(b);
    double z = op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
    if (r == RDate) {
        if (op == Op::Mul || (op == Op::Sub && ra == RDate && rb == RDate))
            return doubleResult(vm, z, out);
        return doubleResult(vm, z, out, Tag::Date);
    }
    if (r == RSingle && ra != RLong && rb != RLong) {
        float f = float(z);
        if (std::isinf(f))
            return doubleResult(vm, z, out);
        out = Variant::single(f);
        return true;
    }
    return doubleResult(vm, z, out);
}

// The operand of a logical operator: its bits as a Long and the width it keeps.
enum class Width { Boolean, Byte, Integer, Long, Null };

struct LogicalOperand {
    Width width = Width::Long;
    int32_t bits = 0;
};

bool logicalOperand(Interpreter &vm, const Variant &v, LogicalOperand &out)
{
    switch (v.tag()) {
    case Tag::Null: out.width = Width::Null; return true;
    case Tag::Boolean: out = {Width::Boolean, v.asBool() ? -1 : 0}; return true;
    case Tag::Byte: out = {Width::Byte, v.asByte()}; return true;
    case Tag::Integer: out = {Width::Integer, v.asInteger()}; return true;
    case Tag::Long: out = {Width::Long, v.asLong()}; return true;
    case Tag::Empty: out = {Width::Long, 0}; return true; // Empty takes part as a Long 0
    default: break;
    }
    // A string is read as a number, else as one of the Boolean words.
    bool word;
    if (v.isString() && booleanWord(v.str(), word)) {
        out = {Width::Boolean, word ? -1 : 0};
        return true;
    }
    Variant n;
    if (!toNumeric(vm, v, n))
        return false;
    if (n.isNull()) {
        out.width = Width::Null;
        return true;
    }
    out.width = Width::Long;
    return toLong(vm, n, out.bits);
}

Variant logicalResult(int32_t bits, Width width)
{
    switch (width) {
    case Width::Boolean: return Variant::boolean(bits != 0);
    case Width::Byte: return Variant::byte(uint8_t(bits));
    case Width::Integer: return Variant::integer(int16_t(bits));
    default: return Variant::longValue(bits);
    }
}

// VBScript's And, Or, Xor, Eqv and Imp work on the bits of a Long. Two Booleans
// give a Boolean, two Bytes a Byte, Integers mixed with Bytes or Booleans an
// Integer, anything else (Empty, Long, a number in a string) a Long. Null is an
// unknown value: Null And 0 is 0, Null Or x is x unless x is 0, and x Imp y is
// (Not x) Or y; every other combination with Null is Null.
bool logical(Interpreter &vm, Op op, const Variant &a, const Variant &b, Variant &out)
{
    LogicalOperand x, y;
    if (!logicalOperand(vm, a, x) || !logicalOperand(vm, b, y))
        return false;
    if (x.width == Width::Null || y.width == Width::Null) {
        out = Variant::null();
        if (x.width == Width::Null && y.width == Width::Null)
            return true;
        LogicalOperand known = x.width == Width::Null ? y : x;
        switch (op) {
        case Op::And:
            if (known.bits == 0)
                out = logicalResult(0, known.width);
            break;
        case Op::Or:
            if (known.bits != 0)
                out = logicalResult(known.bits, known.width);
            break;
        case Op::Imp:
            if (x.width != Width::Null)
                known.bits = ~known.bits;
            if (known.bits != 0)
                out = logicalResult(known.bits, known.width);
            break;
        default:
            break;
        }
        return true;
    }
    Width width;
    if (x.width == y.width)
        width = x.width;
    else if (x.width == Width::Long || y.width == Width::Long)
        width = Width::Long;
    else
        width = Width::Integer; // Boolean, Byte and Integer mixed
    int32_t r = 0;
    switch (op) {
    case Op::And: r = x.bits & y.bits; break;
    case Op::Or: r = x.bits | y.bits; break;
    case Op::Xor: r = x.bits ^ y.bits; break;
    case Op::Eqv: r = ~(x.bits ^ y.bits); break;
    case Op::Imp: r = ~x.bits | y.bits; break;
    default: break;
    }
    out = logicalResult(r, width);
    return true;
}

int textCompare(std::u16string_view a, std::u16string_view b, bool ignoreCase);

// The comparison operators order strings as the en-US collation does: letters
// alphabetically regardless of case, then lower case before upper case.
int collate(std::u16string_view a, std::u16string_view b)
{
    int r = textCompare(a, b, true);
    if (r != 0)
        return r;
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return foldName(std::u16string_view(&a[i], 1))[0] == a[i] ? -1 : 1;
    }
    return 0;
}

int textCompare(std::u16string_view a, std::u16string_view b, bool ignoreCase)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        char16_t x = a[i], y = b[i];
        if (ignoreCase) {
            x = foldName(std::u16string_view(&x, 1))[0];
            y = foldName(std::u16string_view(&y, 1))[0];
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

bool unaryOp(Interpreter &vm, Op op, const Variant &in, Variant &out)
{
    const Variant &d = in.deref();
    if (op == Op::Not) {
        // Not "False" is True: a string that is no number may be a Boolean word.
        bool word;
        if (d.isString() && booleanWord(d.str(), word)) {
            out = Variant::boolean(!word);
            return true;
        }
    }
    Variant v;
    if (!toNumeric(vm, in, v))
        return false;
    if (v.isNull()) {
        out = Variant::null();
        return true;
    }
    if (op == Op::Not) {
        if (d.tag() == Tag::Boolean) {
            out = Variant::boolean(!d.asBool());
            return true;
        }
        switch (v.tag()) {
        case Tag::Byte: out = Variant::byte(uint8_t(~v.asByte())); return true;
        case Tag::Integer: out = Variant::integer(int16_t(~v.asInteger())); return true;
        default: {
            int32_t l;
            if (!toLong(vm, v, l))
                return false;
            out = Variant::longValue(~l);
            return true;
        }
        }
    }
    switch (v.tag()) {
    case Tag::Byte: out = Variant::integer(int16_t(-int(v.asByte()))); return true;
    case Tag::Integer: out = Variant::fromInt64(-int64_t(v.asInteger())); if (out.tag() == Tag::Integer) return true; out = Variant::longValue(32768); return true;
    case Tag::Long: out = v.asLong() == INT32_MIN ? Variant::dbl(2147483648.0) : Variant::longValue(-v.asLong()); return true;
    case Tag::Single: out = Variant::single(-v.asSingle()); return true;
    case Tag::Currency: {
        int64_t negated;
        if (!currency::negate(v.asCurrency(), negated))
            return vm.raise(err::Overflow);
        out = Variant::currency(negated);
        return true;
    }
    case Tag::Date: out = Variant::date(-v.asDate()); return true;
    default: out = Variant::dbl(-v.asDouble()); return true;
    }
}

bool compareValues(Interpreter &vm, const Variant &ain, const Variant &bin, bool aLit, bool bLit, bool text,
                   int &result)
{
    Variant ta, tb;
    const Variant *a = &ain.deref(), *b = &bin.deref();
    if (a->isObject()) {
        if (!plainValue(vm, *a, ta))
            return false;
        a = &ta;
    }
    if (b->isObject()) {
        if (!plainValue(vm, *b, tb))
            return false;
        b = &tb;
    }
    if (a->isNull() || b->isNull()) {
        result = 2;
        return true;
    }
    if (a->isArray() || b->isArray() || a->isObject() || b->isObject())
        return vm.raise(err::TypeMismatch);
    bool as = a->isString(), bs = b->isString();
    if (as && bs) {
        result = text ? textCompare(a->str(), b->str(), true) : collate(a->str(), b->str());
        return true;
    }
    if (a->isEmpty() && b->isEmpty()) {
        result = 0;
        return true;
    }
    if (as || bs) {
        const Variant &s = as ? *a : *b;
        const Variant &n = as ? *b : *a;
        bool sLit = as ? aLit : bLit;
        bool nLit = as ? bLit : aLit;
        int sign = as ? 1 : -1; // result computed as (string vs number)
        if (n.isEmpty()) {
            result = sign * textCompare(s.str(), u"", text);
            return true;
        }
        // A Boolean is never read as a number here: "-1" = True is False, and
        // "True" = True compares the words, case and all.
        double d;
        const bool boolean = n.tag() == Tag::Boolean;
        if (nLit && !boolean && textToNumber(s.str(), d, scriptLocale(vm))) {
            double x = dblOf(n);
            result = sign * (d < x ? -1 : d > x ? 1 : 0);
            return true;
        }
        if (sLit) {
            std::u16string nt = scalarText(n, scriptLocale(vm));
            result = sign * textCompare(s.str(), nt, text);
            return true;
        }
        // Two variables: a number is always less than a string.
        result = sign;
        return true;
    }
    Variant na, nb;
    if (!toNumeric(vm, *a, na) || !toNumeric(vm, *b, nb))
        return false;
    // A Currency against a Currency or a whole number compares exactly.
    const bool aExact = na.tag() == Tag::Currency || rankOf(na) <= RLong;
    const bool bExact = nb.tag() == Tag::Currency || rankOf(nb) <= RLong;
    if ((na.tag() == Tag::Currency || nb.tag() == Tag::Currency) && aExact && bExact) {
        int64_t x, y;
        if (!toCurrency(vm, na, x) || !toCurrency(vm, nb, y))
            return false;
        result = x < y ? -1 : x > y ? 1 : 0;
        return true;
    }
    double x = dblOf(na), y = dblOf(nb);
    if ((na.tag() == Tag::Single && nb.tag() == Tag::Double) || (na.tag() == Tag::Double && nb.tag() == Tag::Single)) {
        // A Single against a Double compares at the Single's precision:
        // CSng(0.1) = 0.1 is True.
        x = float(x);
        y = float(y);
    }
    result = x < y ? -1 : x > y ? 1 : 0;
    return true;
}

namespace {

// A comparison operator between a string literal and a number or date literal
// that the string does not read as: "abc" = 5 and "" > 0 are a type mismatch on
// Windows. Select Case compares such literals without complaint.
bool literalsClash(Interpreter &vm, const Variant &a, const Variant &b)
{
    const Variant &s = a.isString() ? a : b;
    const Variant &n = a.isString() ? b : a;
    if (!s.isString() || n.isString() || n.isEmpty() || n.isNull() || n.tag() == Tag::Boolean)
        return false;
    double d;
    return !textToNumber(s.str(), d, scriptLocale(vm));
}

} // namespace

bool binaryOp(Interpreter &vm, Op op, const Variant &ain, const Variant &bin, Variant &out, bool aLit, bool bLit)
{
    const Variant &a = ain.deref();
    const Variant &b = bin.deref();
    switch (op) {
    case Op::Concat:
        return concatValues(vm, a, b, out);
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge: {
        if (aLit && bLit && literalsClash(vm, a, b))
            return vm.raise(err::TypeMismatch);
        int c;
        if (!compareValues(vm, a, b, aLit, bLit, false, c))
            return false;
        if (c == 2) {
            out = Variant::null();
            return true;
        }
        bool r = op == Op::Eq ? c == 0 : op == Op::Ne ? c != 0 : op == Op::Lt ? c < 0
               : op == Op::Gt ? c > 0 : op == Op::Le ? c <= 0 : c >= 0;
        out = Variant::boolean(r);
        return true;
    }
    case Op::Is: {
        if (!a.isObject() || !b.isObject())
            return vm.raise(err::ObjectRequired);
        out = Variant::boolean(a.obj() == b.obj());
        return true;
    }
    case Op::And: case Op::Or: case Op::Xor: case Op::Eqv: case Op::Imp:
        return logical(vm, op, a, b, out);
    default: break;
    }
    if (op == Op::Add && ((a.isString() && (b.isString() || b.isEmpty())) || (a.isEmpty() && b.isString()))) {
        // A string plus Empty is the string itself; two strings join.
        if (!b.isString()) {
            out = a;
            return true;
        }
        if (a.isEmpty()) {
            out = b;
            return true;
        }
        return concatValues(vm, a, b, out);
    }
    Variant na, nb;
    if (a.isNull() || b.isNull()) {
        // Null propagates, but the other side must still be a valid operand.
        const Variant &other = a.isNull() ? b : a;
        if (!other.isNull() && !other.isString() && !toNumeric(vm, other, nb))
            return false;
        out = Variant::null();
        return true;
    }
    if (!toNumeric(vm, a, na) || !toNumeric(vm, b, nb))
        return false;
    if (na.isNull() || nb.isNull()) {
        out = Variant::null();
        return true;
    }
    switch (op) {
    case Op::Add: case Op::Sub: case Op::Mul:
        return arith(vm, op, na, nb, out);
    case Op::Div: {
        double x = dblOf(na), y = dblOf(nb);
        if (y == 0)
            return vm.raise(x == 0 || std::isnan(x) ? err::Overflow : err::DivisionByZero);
        // A Single divided by a Single, Integer or Byte (either way round) stays a
        // Single; every other quotient is a Double.
        int ra = rankOf(na), rb = rankOf(nb);
        if ((ra == RSingle || rb == RSingle) && ra <= RSingle && rb <= RSingle && ra != RLong && rb != RLong) {
            float f = float(x / y);
            if (!std::isinf(f)) {
                out = Variant::single(f);
                return true;
            }
        }
        return doubleResult(vm, x / y, out);
    }
    case Op::IntDiv: case Op::Mod: {
        int32_t x, y;
        if (!toLong(vm, na, x) || !toLong(vm, nb, y))
            return false;
        if (y == 0)
            return vm.raise(err::DivisionByZero);
        int rank = RLong;
        int ra = rankOf(na), rb = rankOf(nb);
        if (ra <= RInteger && rb <= RInteger)
            rank = ra > rb ? ra : rb;
        int64_t r = op == Op::IntDiv ? int64_t(x) / y : int64_t(x) % y;
        if (r > INT32_MAX) // -2147483648 \ -1: the result is at most a Long
            return vm.raise(err::Overflow);
        out = intResult(r, rank);
        return true;
    }
    case Op::Pow: {
        double x = dblOf(na), y = dblOf(nb);
        if (x < 0 && y != std::floor(y))
            return vm.raise(err::InvalidCall);
        if (x == 0 && y < 0)
            return vm.raise(err::DivisionByZero);
        return doubleResult(vm, std::pow(x, y), out);
    }
    default:
        return vm.raise(err::TypeMismatch);
    }
}

} // namespace vbs
