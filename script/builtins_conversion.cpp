// Conversion functions: CStr, CInt, CLng, CDbl, CSng, CByte, CCur, CBool, CDate,
// Hex and Oct. Each follows VBScript's rules: Null is error 94 (except Hex/Oct,
// which return Null), out-of-range values are error 6, text that is not a
// number is error 13, and rounding to integers is half to even.

#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "script/support/datetime.h"
#include "script/support/numbertext.h"

#include <cmath>

namespace vbs {

namespace {

bool cstr(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string s;
    if (!toText(vm, args[0], s))
        return false;
    out = Variant::string(s);
    return true;
}

bool cint(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int16_t i;
    if (!toInteger(vm, args[0], i))
        return false;
    out = Variant::integer(i);
    return true;
}

bool clng(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t l;
    if (!toLong(vm, args[0], l))
        return false;
    out = Variant::longValue(l);
    return true;
}

bool cdbl(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    double d;
    if (!toDouble(vm, args[0], d))
        return false;
    out = Variant::dbl(d);
    return true;
}

bool csng(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    double d;
    if (!toDouble(vm, args[0], d))
        return false;
    if (std::fabs(d) > 3.402823466e38)
        return vm.raise(err::Overflow);
    out = Variant::single(float(d));
    return true;
}

bool cbyte(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    // True's bits are all ones, which a Byte holds as 255.
    if (args[0].deref().tag() == Tag::Boolean) {
        out = Variant::byte(args[0].deref().asBool() ? 255 : 0);
        return true;
    }
    int32_t l;
    if (!toLong(vm, args[0], l))
        return false;
    if (l < 0 || l > 255)
        return vm.raise(err::Overflow);
    out = Variant::byte(uint8_t(l));
    return true;
}

bool ccur(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int64_t scaled;
    if (!toCurrency(vm, args[0], scaled))
        return false;
    out = Variant::currency(scaled);
    return true;
}

bool cbool(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    bool b;
    if (!toBool(vm, args[0], b))
        return false;
    out = Variant::boolean(b);
    return true;
}

} // namespace

// CDate's rules, shared with DateValue/TimeValue and IsDate.
bool toDate(Interpreter &vm, const Variant &in, double &out)
{
    const Variant &v = in.deref();
    if (v.isNull())
        return vm.raise(err::InvalidNull);
    if (v.tag() == Tag::Date) {
        out = v.asDate();
        return true;
    }
    if (v.isString()) {
        if (parseDate(v.str(), out, scriptLocale(vm)))
            return true;
        double d;
        if (textToNumber(v.str(), d, scriptLocale(vm))) {
            out = d;
            return true;
        }
        return vm.raise(err::TypeMismatch);
    }
    double d;
    if (!toDouble(vm, v, d))
        return false;
    if (d < -657434.0 || d >= 2958466.0)
        return vm.raise(err::Overflow);
    out = d;
    return true;
}

namespace {

bool cdate(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    double d;
    if (!toDate(vm, args[0], d))
        return false;
    out = Variant::date(d);
    return true;
}

bool radixText(Interpreter &vm, std::span<Variant> args, Variant &out, int bits)
{
    const Variant &v = args[0];
    int32_t l;
    if (!toLong(vm, v, l))
        return false;
    // Negative Integers show 16 bits, other negatives 32.
    bool small = (v.tag() == Tag::Integer || v.tag() == Tag::Byte || v.tag() == Tag::Boolean || v.isEmpty());
    uint32_t u = small && l < 0 && l >= -32768 ? uint32_t(uint16_t(int16_t(l))) : uint32_t(l);
    std::u16string s;
    const char *digits = "0123456789ABCDEF";
    uint32_t mask = (1u << bits) - 1;
    do {
        s.insert(s.begin(), char16_t(digits[u & mask]));
        u >>= bits;
    } while (u);
    out = Variant::string(s);
    return true;
}

bool hex(Interpreter &vm, std::span<Variant> args, Variant &out) { return radixText(vm, args, out, 4); }
bool oct(Interpreter &vm, std::span<Variant> args, Variant &out) { return radixText(vm, args, out, 3); }

} // namespace

void registerConversionBuiltins(BuiltinTable &t)
{
    t.add("CStr", 1, 1, cstr);
    t.restrictLast(BuiltinUse::ValueOnly);
    t.add("CInt", 1, 1, cint);
    t.restrictLast(BuiltinUse::ValueOnly);
    t.add("CLng", 1, 1, clng);
    t.restrictLast(BuiltinUse::ValueOnly);
    t.add("CDbl", 1, 1, cdbl);
    t.restrictLast(BuiltinUse::ValueOnly);
    t.add("CSng", 1, 1, csng);
    t.restrictLast(BuiltinUse::ValueOnly);
    t.add("CByte", 1, 1, cbyte);
    t.restrictLast(BuiltinUse::ValueOnly);
    t.add("CCur", 1, 1, ccur);
    t.restrictLast(BuiltinUse::ValueOnly);
    t.add("CBool", 1, 1, cbool);
    t.restrictLast(BuiltinUse::ValueOnly);
    t.add("CDate", 1, 1, cdate);
    t.restrictLast(BuiltinUse::ValueOnly);
    t.add("Hex", 1, 1, hex, NullRule::NullOut);
    t.add("Oct", 1, 1, oct, NullRule::NullOut);
}

} // namespace vbs
