// Math functions: Abs, Int, Fix, Sgn, Sqr, Exp, Log, the trigonometric
// functions, Round, Rnd and Randomize. Null in gives Null out (Abs, Int, Fix,
// Sgn); domain errors are error 5 (Sqr of a negative, Log of zero or less) and
// results too large for a Double are error 6 (Exp(1000)).

#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "script/support/currency.h"
#include "script/support/numbertext.h"
#include "script/support/random.h"

#include <cmath>

namespace vbs {

namespace {

// Int and Fix keep the subtype of an integer argument.
bool integerPart(Interpreter &vm, std::span<Variant> args, Variant &out, bool floorIt)
{
    Variant n;
    if (!toNumeric(vm, args[0], n))
        return false;
    switch (n.tag()) {
    case Tag::Null: case Tag::Byte: case Tag::Integer: case Tag::Long:
        out = n;
        return true;
    case Tag::Single: {
        float f = n.asSingle();
        out = Variant::single(floorIt ? std::floor(f) : std::trunc(f));
        return true;
    }
    case Tag::Currency: {
        int64_t whole;
        if (!currency::wholePart(n.asCurrency(), floorIt, whole))
            return vm.raise(err::Overflow);
        out = Variant::currency(whole);
        return true;
    }
    case Tag::Date: {
        double d = n.asDate();
        out = Variant::date(floorIt ? std::floor(d) : std::trunc(d));
        return true;
    }
    default: {
        double d = n.asDouble();
        out = Variant::dbl(floorIt ? std::floor(d) : std::trunc(d));
        return true;
    }
    }
}

bool intFn(Interpreter &vm, std::span<Variant> args, Variant &out) { return integerPart(vm, args, out, true); }
bool fixFn(Interpreter &vm, std::span<Variant> args, Variant &out) { return integerPart(vm, args, out, false); }

bool absFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    Variant n;
    if (!toNumeric(vm, args[0], n))
        return false;
    switch (n.tag()) {
    case Tag::Null: case Tag::Byte: out = n; return true;
    case Tag::Integer: out = n.asInteger() == -32768 ? Variant::longValue(32768) : Variant::integer(int16_t(std::abs(n.asInteger()))); return true;
    case Tag::Long: out = n.asLong() == INT32_MIN ? Variant::dbl(2147483648.0) : Variant::longValue(std::abs(n.asLong())); return true;
    case Tag::Single: out = Variant::single(std::fabs(n.asSingle())); return true;
    case Tag::Currency: {
        int64_t magnitude = n.asCurrency();
        if (magnitude < 0 && !currency::negate(magnitude, magnitude))
            return vm.raise(err::Overflow);
        out = Variant::currency(magnitude);
        return true;
    }
    case Tag::Date: out = Variant::date(std::fabs(n.asDate())); return true;
    default: out = Variant::dbl(std::fabs(n.asDouble())); return true;
    }
}

bool sgnFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    double d;
    if (!toDouble(vm, args[0], d))
        return false;
    out = Variant::integer(int16_t(d > 0 ? 1 : d < 0 ? -1 : 0));
    return true;
}

template <double (*F)(double)>
bool unaryMath(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    double d;
    const Variant &a = args[0].deref();
    if (a.tag() == Tag::Double)
        d = a.asDouble();
    else if (!toDouble(vm, a, d))
        return false;
    double r = F(d);
    if (std::isinf(r))
        return vm.raise(err::Overflow);
    if (std::isnan(r))
        return vm.raise(err::InvalidCall);
    out = Variant::dbl(r);
    return true;
}

double sqrtChecked(double d) { return d < 0 ? NAN : std::sqrt(d); }
double logChecked(double d) { return d <= 0 ? NAN : std::log(d); }
double expFn(double d) { return std::exp(d); }
double sinFn(double d) { return std::sin(d); }
double cosFn(double d) { return std::cos(d); }
double tanFn(double d) { return std::tan(d); }
double atnFn(double d) { return std::atan(d); }

bool roundFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t digits = 0;
    if (hasArg(args, 1)) {
        if (args[1].isNull())
            return vm.raise(err::InvalidNull);
        if (!toLong(vm, args[1], digits))
            return false;
        if (digits < 0)
            return vm.raise(err::InvalidCall);
    }
    // Whole numbers come back as they are, a Boolean included.
    if (args[0].deref().tag() == Tag::Boolean) {
        out = args[0].deref();
        return true;
    }
    Variant n;
    if (!toNumeric(vm, args[0], n))
        return false;
    switch (n.tag()) {
    case Tag::Null: case Tag::Byte: case Tag::Integer: case Tag::Long:
        out = n;
        return true;
    case Tag::Currency: {
        int64_t rounded;
        if (!currency::round(n.asCurrency(), digits, rounded))
            return vm.raise(err::Overflow);
        out = Variant::currency(rounded);
        return true;
    }
    default: break;
    }
    double d;
    if (!toDouble(vm, n, d))
        return false;
    double r = roundHalfEven(d, digits);
    if (n.tag() == Tag::Single)
        out = Variant::single(float(r));
    else if (n.tag() == Tag::Date)
        out = Variant::date(r);
    else
        out = Variant::dbl(r);
    return true;
}

VbRandom &generator(Interpreter &vm)
{
    if (!vm.randomState)
        vm.randomState = std::make_shared<VbRandom>();
    return *static_cast<VbRandom *>(vm.randomState.get());
}

bool rndFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    if (hasArg(args, 0)) {
        double d;
        if (!toDouble(vm, args[0], d))
            return false;
        out = Variant::single(generator(vm).next(d));
        return true;
    }
    out = Variant::single(generator(vm).next());
    return true;
}

bool randomizeFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    (void)out;
    if (hasArg(args, 0)) {
        double d;
        if (!toDouble(vm, args[0], d))
            return false;
        generator(vm).randomize(d);
    } else {
        generator(vm).randomize();
    }
    return true;
}

} // namespace

void registerMathBuiltins(BuiltinTable &t)
{
    t.add("Abs", 1, 1, absFn);
    t.add("Int", 1, 1, intFn);
    t.add("Fix", 1, 1, fixFn);
    t.add("Sgn", 1, 1, sgnFn, NullRule::Error); // Windows: 94, where the reference says Null
    t.addMath("Sqr", unaryMath<sqrtChecked>, sqrtChecked);
    t.addMath("Exp", unaryMath<expFn>, expFn);
    t.addMath("Log", unaryMath<logChecked>, logChecked);
    t.addMath("Sin", unaryMath<sinFn>, sinFn);
    t.addMath("Cos", unaryMath<cosFn>, cosFn);
    t.addMath("Tan", unaryMath<tanFn>, tanFn);
    t.addMath("Atn", unaryMath<atnFn>, atnFn);
    t.add("Round", 1, 2, roundFn);
    t.add("Rnd", 0, 1, rndFn);
    t.add("Randomize", 0, 1, randomizeFn);
    t.restrictLast(BuiltinUse::StatementOnly);
}

} // namespace vbs
