// The .NET side of values that scripts hand to .NET objects (netinterop.h).

#include "netinterop.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "netcollation.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace vbs {

// Looks through a by-reference slot first, so callers may pass arguments as they came. The
// comparisons, hashing and text below all branch on this type.
ClrType clrTypeOf(const Variant &in)
{
    const Variant &v = in.deref();
    switch (v.tag()) {
    case Tag::Empty: case Tag::Missing: return ClrType::Null;
    case Tag::Null: return ClrType::DBNull;
    case Tag::Boolean: return ClrType::Boolean;
    case Tag::Byte: return ClrType::Byte;
    case Tag::Integer: return ClrType::Int16;
    case Tag::Long: return ClrType::Int32;
    case Tag::Single: return ClrType::Single;
    case Tag::Double: return ClrType::Double;
    case Tag::Currency: return ClrType::Decimal;
    case Tag::Date: return ClrType::DateTime;
    case Tag::String: return ClrType::String;
    case Tag::Array: return ClrType::Array;
    // An object variable holding Nothing crosses as null, the same as Empty, and so is refused as
    // a key.
    case Tag::Object: return v.obj() ? ClrType::Object : ClrType::Null;
    default: return ClrType::Null;
    }
}

namespace {

// A date as one number that grows with time: an OLE date below zero counts
// its days back but its time of day forward (-1.25 is 29 December 1899, 6 am).
double dateLine(double d)
{
    double day = std::trunc(d);
    // For -1.25 this gives -1 + 0.25 = -0.75, which is later than -1, the midnight that began the
    // day. Within day zero the sign has no effect: -0.25 and 0.25 are the same moment.
    return day + std::fabs(d - day);
}

// Needs values that can be ordered: a NaN would come out as 0, equal to everything, which is why
// floatOrder deals with it first.
template <class T>
int order(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

// Double.CompareTo and Single.CompareTo: NaN before every number, equal to itself.
int floatOrder(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) ? (std::isnan(b) ? 0 : -1) : 1;
    return order(a, b);
}

// Multiplying carries bits only upwards, so the shifts before and after it bring the high ones
// down. clrHash needs this because it puts the type in the top byte.
uint64_t mix(uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

} // namespace

bool clrEquals(const Variant &in1, const Variant &in2)
{
    const Variant &a = in1.deref(), &b = in2.deref();
    ClrType t = clrTypeOf(a);
    // No conversion between types: an Integer 1 and a Long 1 end here as different.
    if (t != clrTypeOf(b))
        return false;
    switch (t) {
    case ClrType::Null: case ClrType::DBNull: return true;
    case ClrType::Boolean: return a.asBool() == b.asBool();
    case ClrType::Byte: case ClrType::Int16: case ClrType::Int32: return a.asWhole() == b.asWhole();
    case ClrType::Single: return floatOrder(a.asSingle(), b.asSingle()) == 0;
    case ClrType::Double: return floatOrder(a.asDouble(), b.asDouble()) == 0;
    case ClrType::Decimal: return a.asCurrency() == b.asCurrency();
    // Compared through dateLine so that two ways of writing one moment are equal; clrHash uses the
    // same function to stay in step.
    case ClrType::DateTime: return dateLine(a.asDate()) == dateLine(b.asDate());
    case ClrType::String: return a.str() == b.str();
    case ClrType::Object: return a.obj() == b.obj();
    case ClrType::Array: return false; // each crossing makes a new .NET array
    }
    return false;
}

// Whatever clrEquals finds equal must get the same number here, or a Hashtable would miss its
// keys. Unequal values may share one, as arrays do.
size_t clrHash(const Variant &in)
{
    const Variant &v = in.deref();
    ClrType t = clrTypeOf(v);
    uint64_t bits = 0;
    switch (t) {
    case ClrType::Null: case ClrType::DBNull: case ClrType::Array: break;
    case ClrType::Boolean: bits = v.asBool(); break;
    case ClrType::Byte: case ClrType::Int16: case ClrType::Int32: case ClrType::Decimal:
        bits = uint64_t(v.asWhole());
        break;
    case ClrType::Single: case ClrType::Double: case ClrType::DateTime: {
        double d = t == ClrType::Single ? double(v.asSingle()) : t == ClrType::Double ? v.asDouble() : dateLine(v.asDate());
        // floatOrder takes all NaNs as equal, but their bits can differ, so one NaN stands for
        // them all.
        if (std::isnan(d))
            d = NAN;
        if (d == 0)
            d = 0; // -0 equals 0
        std::memcpy(&bits, &d, sizeof d);
        break;
    }
    case ClrType::String: bits = std::hash<std::u16string_view>()(v.str()); break;
    case ClrType::Object: bits = uint64_t(reinterpret_cast<uintptr_t>(v.obj())); break;
    }
    // The type goes into the top byte, so that the same number held as an Int16 and as an Int32
    // starts from different bits.
    return size_t(mix(bits ^ (uint64_t(t) << 56)));
}

bool clrCompare(const Variant &in1, const Variant &in2, int &result)
{
    const Variant &a = in1.deref(), &b = in2.deref();
    ClrType ta = clrTypeOf(a), tb = clrTypeOf(b);
    result = 0;
    // Comparer.Default: the same object (or null, or DBNull's one instance)
    // first, then null before anything, then the values' own CompareTo.
    if (ta == ClrType::Null || tb == ClrType::Null) {
        // Two nulls are equal; otherwise the null comes first, whatever the type of the other
        // value.
        result = ta == tb ? 0 : ta == ClrType::Null ? -1 : 1;
        return true;
    }
    if (ta != tb)
        return false;
    switch (ta) {
    // DBNull has one value only, so the 0 set at the start is the answer.
    case ClrType::DBNull: return true;
    case ClrType::Boolean: result = order(a.asBool(), b.asBool()); return true;
    case ClrType::Byte: case ClrType::Int16: case ClrType::Int32: case ClrType::Decimal:
        result = order(a.asWhole(), b.asWhole());
        return true;
    case ClrType::Single: result = floatOrder(a.asSingle(), b.asSingle()); return true;
    case ClrType::Double: result = floatOrder(a.asDouble(), b.asDouble()); return true;
    case ClrType::DateTime: result = order(dateLine(a.asDate()), dateLine(b.asDate())); return true;
    case ClrType::String: result = linguisticCompare(a.str(), b.str()); return true;
    // The same object gives true with the result still 0; two different objects cannot be ordered.
    case ClrType::Object: return a.obj() == b.obj(); // a COM object is no IComparable
    default: return false;
    }
}

// Builds the message and turns the HRESULT into the script's error number. Since it returns false,
// a caller can raise and leave in one statement.
bool raiseClr(Interpreter &vm, ClrException kind, std::u16string_view message, std::u16string_view parameter)
{
    int32_t hresult = 0;
    switch (kind) {
    case ClrException::ArgumentOutOfRange: hresult = int32_t(0x80131502u); break;
    case ClrException::Argument: hresult = int32_t(0x80070057u); break;
    case ClrException::ArgumentNull: hresult = int32_t(0x80004003u); break;
    case ClrException::InvalidOperation: hresult = int32_t(0x80131509u); break;
    case ClrException::Format: hresult = int32_t(0x80131537u); break;
    }
    std::u16string text(message);
    if (!parameter.empty()) {
        text += u"\r\nParameter name: ";
        text += parameter;
    }
    return vm.raise(errorFromHresult(hresult), std::move(text), u"mscorlib");
}

std::u16string clrText(Interpreter &vm, const Variant &v)
{
    switch (clrTypeOf(v)) {
    case ClrType::Null: case ClrType::DBNull: return {};
    case ClrType::Object: return u"System.__ComObject";
    case ClrType::Array: return u"System.Object[]";
    default: {
        std::u16string text;
        // This function has no way to report a failure, so a value that does not convert must not
        // leave its error pending.
        ScriptError saved = vm.pendingError();
        if (!toText(vm, v, text))
            vm.pendingError() = saved;
        return text;
    }
    }
}

bool clrArgCount(Interpreter &vm, std::span<Variant> args, size_t n)
{
    return args.size() == n || vm.raise(err::WrongArgCount);
}

bool clrIntArg(Interpreter &vm, std::span<Variant> args, size_t i, int32_t &out)
{
    // An argument left out between commas counts as absent, just like one beyond the end.
    if (i >= args.size() || args[i].deref().isMissing())
        return vm.raise(err::WrongArgCount);
    return toLong(vm, args[i], out);
}

std::u16string_view clrBaseName(std::u16string_view name)
{
    // Only digits after the last underscore are a suffix: "next_2" gives "next", while "_2",
    // "next_" and "get_item" stay whole. The result is a view into `name` and lives no longer than
    // it.
    size_t cut = name.rfind(u'_');
    if (cut == std::u16string_view::npos || cut == 0 || cut + 1 == name.size())
        return name;
    for (size_t i = cut + 1; i < name.size(); ++i) {
        if (name[i] < u'0' || name[i] > u'9')
            return name;
    }
    return name.substr(0, cut);
}

int ClrObject::memberId(std::u16string_view foldedName)
{
    int id = SimpleObject::memberId(foldedName);
    // The full name goes first, so a member whose real name ends in such a suffix is still found.
    if (id != UnknownMember)
        return id;
    std::u16string_view base = clrBaseName(foldedName);
    // Equal lengths mean that nothing was cut off, and a second search would fail like the first.
    return base.size() == foldedName.size() ? UnknownMember : SimpleObject::memberId(base);
}

} // namespace vbs
