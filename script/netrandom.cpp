// System.Random as scripts see it through COM. A script cannot give the
// constructor a seed, so every Random starts from an unpredictable one, as
// .NET's does from the clock.
//
// Next() is a whole number from 0 up to but not including 2^31 - 1, Next(max)
// one from 0 up to max, Next(min, max) one from min up to max (min itself when
// the two are equal); NextDouble() a Double from 0 up to 1. COM names the
// overloads Next, Next_2 (min, max) and Next_3 (max); all three reach Next,
// which tells them apart by their arguments.

#include "netrandom.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "netinterop.h"

#include <random>

namespace vbs {

namespace {

enum Member { Next = 1, NextDouble, ToString };

class NetRandom : public ClrObject {
public:
    NetRandom() : m_engine(std::random_device()()) {}
    std::u16string typeName() const override { return u"Random"; }

    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (kind == CallKind::Let || kind == CallKind::Set)
            return vm.raise(err::IllegalAssignment);
        switch (id) {
        case Next: return next(vm, args, result);
        case NextDouble:
            if (!clrArgCount(vm, args, 0))
                return false;
            result = Variant::dbl(std::uniform_real_distribution<double>(0.0, 1.0)(m_engine));
            return true;
        case ToString:
            result = Variant::string(u"System.Random");
            return true;
        default:
            return vm.raise(err::NoSuchMember);
        }
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"next", u"nextdouble", u"tostring"};
        return names;
    }

private:
    bool next(Interpreter &vm, std::span<Variant> args, Variant &result)
    {
        int32_t low = 0, high = 2147483647;
        if (args.size() == 1) {
            if (!clrIntArg(vm, args, 0, high))
                return false;
            if (high < 0)
                return raiseClr(vm, ClrException::ArgumentOutOfRange, u"'maxValue' must be greater than zero.",
                                u"maxValue");
        } else if (args.size() == 2) {
            if (!clrIntArg(vm, args, 0, low) || !clrIntArg(vm, args, 1, high))
                return false;
            if (low > high)
                return raiseClr(vm, ClrException::ArgumentOutOfRange, u"'minValue' cannot be greater than maxValue.",
                                u"minValue");
        } else if (!args.empty()) {
            return vm.raise(err::WrongArgCount);
        }
        if (high - int64_t(low) <= 1) {
            result = Variant::longValue(low);
            return true;
        }
        std::uniform_int_distribution<int64_t> pick(low, int64_t(high) - 1);
        result = Variant::longValue(int32_t(pick(m_engine)));
        return true;
    }

    std::mt19937_64 m_engine;
};

} // namespace

Object *newNetRandom()
{
    return new NetRandom;
}

} // namespace vbs
