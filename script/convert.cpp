#include "convert.h"
#include "bytearray.h"
#include "classes.h"
#include "errors.h"
#include "interpreter.h"
#include "script/support/currency.h"
#include "script/support/datetime.h"
#include "script/support/numbertext.h"

#include <cmath>
#include <cstring>

namespace vbs {

// The localeFacts pointer is followed directly, so it must be set before a conversion that reads
// or writes text in a locale runs.
const LocaleFacts &scriptLocale(Interpreter &vm)
{
    return *vm.state().localeFacts;
}

bool plainValue(Interpreter &vm, const Variant &v, Variant &out)
{
    const Variant &d = v.deref();
    if (d.isObject()) {
        // An object Variant can hold no object (Nothing), which has no default value to read.
        if (!d.obj())
            return vm.raise(err::ObjectVariableNotSet);
        return vm.invokeDefault(d.obj(), CallKind::Get, {}, out);
    }
    out = d;
    return true;
}

// The value a conversion takes from an object: its default value, which must
// not be an object in turn (Type mismatch).
static bool scalarOfObject(Interpreter &vm, const Variant &v, Variant &out)
{
    if (!plainValue(vm, v, out))
        return false;
    // raise() returns false, so this one expression both reports the error and fails. Refusing an
    // object here ends the chain of default values after one step.
    return !out.isObject() || vm.raise(err::TypeMismatch);
}

bool toNumeric(Interpreter &vm, const Variant &in, Variant &out)
{
    const Variant &v = in.deref();
    switch (v.tag()) {
    case Tag::Empty: out = Variant::integer(0); return true;
    case Tag::Null: case Tag::Byte: case Tag::Integer: case Tag::Long: case Tag::Single:
    case Tag::Double: case Tag::Currency: case Tag::Date:
        out = v;
        return true;
    // True counts as -1, the value with all bits set, not as 1.
    case Tag::Boolean: out = Variant::integer(v.asBool() ? -1 : 0); return true;
    // Numeric text becomes a Double even when it is whole: "12" gives 12.0, not an Integer.
    case Tag::String: {
        double d;
        if (!textToNumber(v.str(), d, scriptLocale(vm)))
            return vm.raise(err::TypeMismatch);
        out = Variant::dbl(d);
        return true;
    }
    case Tag::Object: {
        Variant inner;
        return scalarOfObject(vm, v, inner) && toNumeric(vm, inner, out);
    }
    default:
        return vm.raise(err::TypeMismatch);
    }
}

// The first switch answers the common subtypes without building a temporary Variant. The others go
// through toNumeric(), whose result is then unpacked by the second switch.
bool toDouble(Interpreter &vm, const Variant &in, double &out)
{
    const Variant &v = in.deref();
    switch (v.tag()) {
    case Tag::Integer: out = v.asInteger(); return true;
    case Tag::Long: out = v.asLong(); return true;
    case Tag::Double: case Tag::Date: out = v.asDouble(); return true;
    case Tag::Null: return vm.raise(err::InvalidNull);
    default: break;
    }
    Variant n;
    if (!toNumeric(vm, v, n))
        return false;
    switch (n.tag()) {
    case Tag::Byte: out = n.asByte(); return true;
    case Tag::Integer: out = n.asInteger(); return true;
    case Tag::Long: out = n.asLong(); return true;
    case Tag::Single: out = n.asSingle(); return true;
    case Tag::Double: case Tag::Date: out = n.asDouble(); return true;
    case Tag::Currency: out = currency::toDouble(n.asCurrency()); return true;
    // Null is tested again because it can come out of an object's default value, which the first
    // switch has not seen.
    case Tag::Null: return vm.raise(err::InvalidNull);
    default: return vm.raise(err::TypeMismatch);
    }
}

bool toLong(Interpreter &vm, const Variant &in, int32_t &out)
{
    const Variant &v = in.deref();
    // Integer and Long need neither rounding nor a range check, so they skip the detour through a
    // double.
    if (v.tag() == Tag::Integer) { out = v.asInteger(); return true; }
    if (v.tag() == Tag::Long) { out = v.asLong(); return true; }
    double d;
    if (!toDouble(vm, v, d))
        return false;
    // So 2.5 gives 2 and 3.5 gives 4.
    d = std::nearbyint(d); // the default rounding mode rounds half to even
    // The test follows the rounding: 2147483647.4 rounds down and fits, 2147483647.5 rounds up to
    // 2147483648 and overflows. Written as a negated range, it also catches NaN, for which both
    // comparisons are false; casting such a value to int32_t would be undefined.
    if (!(d >= -2147483648.0 && d <= 2147483647.0))
        return vm.raise(err::Overflow);
    out = int32_t(d);
    return true;
}

bool toInteger(Interpreter &vm, const Variant &v, int16_t &out)
{
    int32_t l;
    if (!toLong(vm, v, l)) {
        if (vm.pendingError().number == err::Overflow)
            return false;
        return false;
    }
    // The value is already rounded here, so 32767.4 passes as 32767 while 32767.5 arrives as 32768
    // and overflows.
    if (l < -32768 || l > 32767)
        return vm.raise(err::Overflow);
    out = int16_t(l);
    return true;
}

// Text that is neither word returns false without raising an error and leaves `out` alone, so the
// caller can go on to try it as a number.
bool booleanWord(std::u16string_view text, bool &out)
{
    // The words, and the #TRUE# / #FALSE# forms that files written by VBA hold.
    std::u16string f = foldName(text);
    if (f == u"true" || f == u"#true#") { out = true; return true; }
    if (f == u"false" || f == u"#false#") { out = false; return true; }
    return false;
}

bool toBool(Interpreter &vm, const Variant &in, bool &out)
{
    const Variant &v = in.deref();
    switch (v.tag()) {
    case Tag::Boolean: out = v.asBool(); return true;
    case Tag::Empty: out = false; return true;
    case Tag::Null: return vm.raise(err::InvalidNull);
    // The words are tried before the number parser, and a failed parse is a Type mismatch. No
    // rounding takes place: "0" is False, but "0.4" is True.
    case Tag::String: {
        if (booleanWord(v.str(), out))
            return true;
        double d;
        if (!textToNumber(v.str(), d, scriptLocale(vm)))
            return vm.raise(err::TypeMismatch);
        out = d != 0;
        return true;
    }
    case Tag::Object: {
        Variant inner;
        return scalarOfObject(vm, v, inner) && toBool(vm, inner, out);
    }
    case Tag::Array: return vm.raise(err::TypeMismatch);
    default: {
        double d;
        if (!toDouble(vm, v, d))
            return false;
        out = d != 0;
        return true;
    }
    }
}

// `scaled` is a whole number counting units of 1/currency::Scale. Numeric cases record in `fits`
// whether the value was in range and meet at the last line, while the other cases return on their
// own.
bool toCurrency(Interpreter &vm, const Variant &in, int64_t &scaled)
{
    const Variant &v = in.deref();
    bool fits = true;
    switch (v.tag()) {
    case Tag::Currency: scaled = v.asCurrency(); return true;
    case Tag::Empty: scaled = 0; return true;
    case Tag::Null: return vm.raise(err::InvalidNull);
    // Minus Scale is the scaled form of -1, matching the value toNumeric() gives True.
    case Tag::Boolean: scaled = v.asBool() ? -currency::Scale : 0; return true;
    case Tag::Byte: fits = currency::fromInteger(v.asByte(), scaled); break;
    case Tag::Integer: fits = currency::fromInteger(v.asInteger(), scaled); break;
    case Tag::Long: fits = currency::fromInteger(v.asLong(), scaled); break;
    case Tag::Single: fits = currency::fromDouble(v.asSingle(), scaled); break;
    case Tag::Double: case Tag::Date: fits = currency::fromDouble(v.asDouble(), scaled); break;
    case Tag::String:
        // Text is parsed straight into the scaled integer rather than through a double, which
        // could not hold all digits of a large amount. This is also why text that is too big can
        // be told apart from text that is no number.
        switch (textToCurrency(v.str(), scaled, scriptLocale(vm))) {
        case TextNumber::Ok: return true;
        case TextNumber::Overflow: return vm.raise(err::Overflow);
        case TextNumber::NotNumber: return vm.raise(err::TypeMismatch);
        }
        return true;
    case Tag::Object: {
        Variant inner;
        return scalarOfObject(vm, v, inner) && toCurrency(vm, inner, scaled);
    }
    default: return vm.raise(err::TypeMismatch);
    }
    return fits || vm.raise(err::Overflow);
}

namespace {

// The integer subtypes (Byte, Integer, Long) all fit an int32_t.
bool isIntegerTag(Tag t) { return t == Tag::Byte || t == Tag::Integer || t == Tag::Long; }

// Call this only when isIntegerTag() holds: any tag other than Byte and Integer is read as a Long.
int32_t integerOf(const Variant &v)
{
    return v.tag() == Tag::Byte ? v.asByte() : v.tag() == Tag::Integer ? v.asInteger() : v.asLong();
}

// "00" to "99" as UTF-16, so that a pair of digits is one 32-bit copy.
constexpr auto digitPairs = [] {
    struct Table {
        char16_t units[200];
    } t{};
    for (int i = 0; i < 100; ++i) {
        // The pair for i starts at unit 2 * i, so 47 puts '4' at 94 and '7' at 95.
        t.units[2 * i] = char16_t(u'0' + i / 10);
        t.units[2 * i + 1] = char16_t(u'0' + i % 10);
    }
    return t;
}();

// Writes the decimal digits of `v` backwards from `end`, straight as UTF-16,
// two at a time: concatenating a counter ("k" & i) is common enough that the
// detour through a narrow std::string and a widening copy showed in profiles.
std::u16string_view integerText(int32_t v, char16_t *end)
{
    // `end` is one past the last unit of the caller's buffer. The longest result, -2147483648,
    // takes 11 units, so a buffer of 12 is enough.
    char16_t *p = end;
    // The sign is removed in unsigned arithmetic, because negating -2147483648 as an int32_t would
    // overflow.
    uint32_t magnitude = v < 0 ? 0u - uint32_t(v) : uint32_t(v);
    // For 12345 the loop writes 45, then 23 before it, and leaves 1 for the single-digit branch
    // below. Zero skips the loop and comes out as one "0".
    while (magnitude >= 100) {
        p -= 2;
        std::memcpy(p, digitPairs.units + 2 * (magnitude % 100), 2 * sizeof(char16_t));
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        p -= 2;
        std::memcpy(p, digitPairs.units + 2 * magnitude, 2 * sizeof(char16_t));
    } else {
        *--p = char16_t(u'0' + magnitude);
    }
    if (v < 0)
        *--p = u'-';
    // The view points into the caller's buffer, has no terminator and is good only as long as that
    // buffer.
    return {p, size_t(end - p)};
}

// The text of a string, Empty, Null or integer value without any conversion
// that could fail; false for everything else.
[[gnu::always_inline]] inline bool quickText(const Variant &v, char16_t (&buf)[12], std::u16string_view &out)
{
    // Nothing is copied for a string: `out` views the Variant's own text, and for an integer it
    // views `buf`. Both must stay unchanged until the view has been used.
    switch (v.tag()) {
    case Tag::String: out = v.str(); return true;
    case Tag::Empty: case Tag::Null: out = {}; return true;
    case Tag::Byte: case Tag::Integer: case Tag::Long: out = integerText(integerOf(v), buf + 12); return true;
    default: return false;
    }
}

} // namespace

// Expects a Variant that is already dereferenced. Subtypes without a case, such as Empty, Null,
// objects and arrays, give an empty string rather than an error.
std::u16string scalarText(const Variant &v, const LocaleFacts &locale)
{
    if (isIntegerTag(v.tag())) {
        char16_t buf[12];
        return std::u16string(integerText(integerOf(v), buf + 12));
    }
    switch (v.tag()) {
    // The Boolean words are fixed and do not follow the locale.
    case Tag::Boolean: return v.asBool() ? u"True" : u"False";
    case Tag::Single: return singleToText(v.asSingle(), locale);
    case Tag::Double: return doubleToText(v.asDouble(), locale);
    case Tag::Currency: return currencyToText(v.asCurrency(), locale);
    case Tag::Date: return dateToText(v.asDate(), locale);
    case Tag::String: return std::u16string(v.str());
    default: return {};
    }
}

// Adds to what `out` already holds, which lets concatValues() collect both operands in one string.
// Callers that want only this value's text clear it first.
bool appendText(Interpreter &vm, const Variant &in, std::u16string &out)
{
    const Variant &v = in.deref();
    switch (v.tag()) {
    case Tag::Empty: case Tag::Null: return true;
    case Tag::String: out.append(v.str()); return true;
    case Tag::Object: {
        Variant inner;
        return scalarOfObject(vm, v, inner) && appendText(vm, inner, out);
    }
    case Tag::Array:
        // A byte array is the one kind of array with a text: its bytes read as a string.
        if (!isByteArray(v))
            return vm.raise(err::TypeMismatch);
        out.append(byteArrayAsString(v).str());
        return true;
    // This needs its own case, as scalarText() would quietly turn it into an empty string.
    case Tag::Missing: return vm.raise(err::TypeMismatch);
    case Tag::Byte: case Tag::Integer: case Tag::Long: {
        char16_t buf[12];
        out.append(integerText(integerOf(v), buf + 12));
        return true;
    }
    default: out.append(scalarText(v, scriptLocale(vm))); return true;
    }
}

namespace {

// The bytes of a value's text: a byte string's own, else its characters'.
bool appendBytes(Interpreter &vm, const Variant &v, std::vector<uint8_t> &out)
{
    if (isByteArray(v)) {
        std::string bytes = byteArrayBytes(v);
        out.insert(out.end(), bytes.begin(), bytes.end());
        return true;
    }
    // Goes by byteCount() and not by characters, so that an odd last byte comes along.
    if (v.isString()) {
        const StrRep *rep = v.strRep();
        for (size_t i = 0; i < rep->byteCount(); ++i)
            out.push_back(rep->byteAt(i));
        return true;
    }
    std::u16string text;
    if (!appendText(vm, v, text))
        return false;
    // Each UTF-16 unit gives its low byte first: "A" (U+0041) becomes 41 00.
    for (char16_t c : text) {
        out.push_back(uint8_t(c & 0xff));
        out.push_back(uint8_t(c >> 8));
    }
    return true;
}

// Copies the characters of a part joined into a string. Most are a few
// characters (a prefix, a counter's digits), copied here without a call.
[[gnu::always_inline]] inline void copyUnits(char16_t *to, std::u16string_view from)
{
    if (from.size() > 16) {
        std::memcpy(to, from.data(), from.size() * sizeof(char16_t));
        return;
    }
    for (size_t i = 0; i < from.size(); ++i)
        to[i] = from[i];
}

// a & b where either has an odd number of bytes: the bytes join, so that
// ChrB(65) & ChrB(66) is the one character U+4241.
bool concatBytes(Interpreter &vm, const Variant &a, const Variant &b, Variant &out)
{
    // Joining ChrB(65) with "A" collects 41, 41 and 00: one character, U+4141, and an odd byte
    // after it.
    std::vector<uint8_t> bytes;
    if (!appendBytes(vm, a, bytes) || !appendBytes(vm, b, bytes))
        return false;
    // The limit counts whole characters, so the division drops an odd last byte.
    if (bytes.size() / 2 > StrRep::MaxLength)
        return vm.raise(err::OutOfMemory);
    out = Variant::string(StrRep::makeBytes(bytes.data(), bytes.size()));
    return true;
}

} // namespace

// a & b: Null only when both are Null, else the two texts with Null as "".
// Strings and integers are joined straight into the result's string block.
bool concatValues(Interpreter &vm, const Variant &ain, const Variant &bin, Variant &out)
{
    const Variant &a = ain.deref();
    const Variant &b = bin.deref();
    if (a.isNull() && b.isNull()) {
        out = Variant::null();
        return true;
    }
    // This test has to come before quickText(), which would take a string by its characters and
    // lose the byte-level join.
    if ((a.isString() && a.strRep()->oddByte) || (b.isString() && b.strRep()->oddByte) || isByteArray(a)
        || isByteArray(b)) [[unlikely]]
        return concatBytes(vm, a, b, out);
    char16_t aDigits[12], bDigits[12];
    std::u16string_view at, bt;
    // If either side is not quick, both are read afresh through appendText(), a before b, so
    // default values are fetched in that order. `out` is written only after both succeeded.
    if (!quickText(a, aDigits, at) || !quickText(b, bDigits, bt)) {
        std::u16string s;
        if (!appendText(vm, a, s) || !appendText(vm, b, s))
            return false;
        at = {};
        bt = s;
        if (bt.size() > StrRep::MaxLength)
            return vm.raise(err::OutOfMemory);
        out = Variant::string(bt);
        return true;
    }
    if (at.size() + bt.size() > StrRep::MaxLength)
        return vm.raise(err::OutOfMemory);
    // Both parts are read before `out` is written: it may be one of them.
    StrRep *rep = StrRep::make({}, at.size() + bt.size());
    copyUnits(rep->chars(), at);
    copyUnits(rep->chars() + at.size(), bt);
    // make() was given an empty text and only the room needed, so the length is set by hand once
    // the units are in place.
    rep->length = uint32_t(at.size() + bt.size());
    out = Variant::string(rep);
    return true;
}

bool toText(Interpreter &vm, const Variant &in, std::u16string &out)
{
    const Variant &v = in.deref();
    if (v.isNull())
        return vm.raise(err::InvalidNull);
    // Needed because appendText() adds to the string. Null is refused earlier, which leaves the
    // caller's text as it was.
    out.clear();
    return appendText(vm, v, out);
}

// Answers without raising an error. Strings go through the same parser and locale as in
// toNumeric(), so a string reported as numeric also converts.
bool isNumericValue(Interpreter &vm, const Variant &in)
{
    const Variant &v = in.deref();
    switch (v.tag()) {
    case Tag::Empty: case Tag::Boolean: case Tag::Byte: case Tag::Integer: case Tag::Long:
    case Tag::Single: case Tag::Double: case Tag::Currency:
        return true;
    case Tag::String: {
        double d;
        return textToNumber(v.str(), d, scriptLocale(vm));
    }
    default: return false;
    }
}

int varTypeOf(Interpreter &vm, const Variant &in)
{
    const Variant &v = in.deref();
    switch (v.tag()) {
    case Tag::Empty: return 0;
    case Tag::Null: return 1;
    case Tag::Integer: return 2;
    case Tag::Long: return 3;
    case Tag::Single: return 4;
    case Tag::Double: return 5;
    case Tag::Currency: return 6;
    case Tag::Date: return 7;
    case Tag::String: return 8;
    case Tag::Object: {
        // An object with a default property reports that property's type.
        if (v.obj()) {
            Variant inner;
            Object *o = v.obj();
            bool hasDefault = true;
            // A script class without a default member is not asked for one, since that could only
            // fail. Other kinds of object are simply tried.
            if (auto *ci = dynamic_cast<ClassInstance *>(o))
                hasDefault = ci->info()->defaultMember >= 0;
            if (hasDefault) {
                // A failed read leaves its error pending in the interpreter. It is put back to the
                // saved one, because the answer is then just 9 and the script must not see an
                // error.
                ScriptError saved = vm.pendingError();
                if (vm.invokeDefault(o, CallKind::Get, {}, inner) && !inner.isObject())
                    return varTypeOf(vm, inner);
                vm.pendingError() = saved;
            }
        }
        return 9;
    }
    case Tag::Boolean: return 11;
    case Tag::Byte: return 17;
    // An array is 8192 plus its element type: 8209 for bytes, 8204 for Variants.
    case Tag::Array: return 8192 + (v.arr()->bytes ? 17 : 12);
    case Tag::Missing: return 10;
    default: return 0;
    }
}

std::u16string typeNameOf(const Variant &in)
{
    const Variant &v = in.deref();
    switch (v.tag()) {
    case Tag::Empty: return u"Empty";
    case Tag::Null: return u"Null";
    case Tag::Boolean: return u"Boolean";
    case Tag::Byte: return u"Byte";
    case Tag::Integer: return u"Integer";
    case Tag::Long: return u"Long";
    case Tag::Single: return u"Single";
    case Tag::Double: return u"Double";
    case Tag::Currency: return u"Currency";
    case Tag::Date: return u"Date";
    case Tag::String: return u"String";
    // Unlike varTypeOf(), this names the object itself and does not look at its default value.
    case Tag::Object: return v.obj() ? v.obj()->typeName() : u"Nothing";
    case Tag::Array: return v.arr()->bytes ? u"Byte()" : u"Variant()";
    case Tag::Missing: return u"Error";
    default: return u"Unknown";
    }
}

} // namespace vbs
