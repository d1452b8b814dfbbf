// The byte forms of the string functions: AscB, ChrB, InStrB, LeftB, LenB, MidB
// and RightB. They see a string as the bytes of its UTF-16 text, low byte first,
// so LenB is twice Len and byte 1 of "A" is 65, byte 2 is 0.
//
// A result of an odd number of bytes is a byte string with its last byte apart
// (value.h): ChrB(65) has LenB 1 and Len 0, as the character functions see only
// whole characters; & joins such strings byte by byte.
// Errors follow the character forms: a Null string gives Null, a Null count or
// start is 94, a negative count or a start below 1 is 5.

#include "builtins.h"
#include "bytearray.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"

namespace vbs {

namespace {

// The string argument as a view, converted only when it is not a string already.
struct Bytes {
    std::u16string storage;
    Variant held; // a byte array's bytes as a string
    std::u16string_view text;
    bool odd = false;    // one byte more than the units of `text` hold
    uint8_t lastByte = 0;
    bool null = false;

    size_t size() const { return text.size() * 2 + (odd ? 1 : 0); }
    uint8_t at(size_t i) const
    {
        if (i / 2 == text.size())
            return lastByte;
        char16_t c = text[i / 2];
        return uint8_t(i % 2 ? c >> 8 : c & 0xff);
    }
};

bool readBytes(Interpreter &vm, const Variant &in, Bytes &out)
{
    const Variant &v = isByteArray(in) ? out.held = byteArrayAsString(in) : in.deref();
    if (v.isString()) {
        const StrRep *rep = v.strRep();
        out.text = v.str();
        out.odd = rep->oddByte;
        if (out.odd)
            out.lastByte = rep->byteAt(rep->byteCount() - 1);
        return true;
    }
    if (!toText(vm, v, out.storage))
        return false;
    out.text = out.storage;
    return true;
}

// Like readBytes, but a Null argument is no error: it sets `b.null` and makes the
// result Null.
bool readNullable(Interpreter &vm, const Variant &in, Bytes &b, Variant &out)
{
    if (in.deref().isNull()) {
        b.null = true;
        out = Variant::null();
        return true;
    }
    return readBytes(vm, in, b);
}

bool number(Interpreter &vm, const Variant &v, int32_t &out)
{
    if (v.deref().isNull())
        return vm.raise(err::InvalidNull);
    return toLong(vm, v, out);
}

// Bytes [from, from + n) of `b` as a (byte) string.
Variant slice(const Bytes &b, size_t from, size_t n)
{
    if (from % 2 == 0 && n % 2 == 0)
        return Variant::string(b.text.substr(from / 2, n / 2));
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = b.at(from + i);
    return Variant::string(StrRep::makeBytes(bytes.data(), n));
}

bool lenB(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    Bytes b;
    if (!readNullable(vm, args[0], b, out))
        return false;
    if (b.null)
        return true;
    out = Variant::longValue(int32_t(b.size()));
    return true;
}

bool leftRightB(Interpreter &vm, std::span<Variant> args, Variant &out, bool left)
{
    int32_t n;
    if (!number(vm, args[1], n))
        return false;
    if (n < 0)
        return vm.raise(err::InvalidCall);
    Bytes b;
    if (!readNullable(vm, args[0], b, out))
        return false;
    if (b.null)
        return true;
    size_t k = std::min(size_t(n), b.size());
    out = slice(b, left ? 0 : b.size() - k, k);
    return true;
}

bool leftB(Interpreter &vm, std::span<Variant> args, Variant &out) { return leftRightB(vm, args, out, true); }
bool rightB(Interpreter &vm, std::span<Variant> args, Variant &out) { return leftRightB(vm, args, out, false); }

bool midB(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t start, n = -1;
    if (!number(vm, args[1], start))
        return false;
    if (hasArg(args, 2) && !number(vm, args[2], n))
        return false;
    if (start < 1 || (hasArg(args, 2) && n < 0))
        return vm.raise(err::InvalidCall);
    Bytes b;
    if (!readNullable(vm, args[0], b, out))
        return false;
    if (b.null)
        return true;
    size_t from = size_t(start - 1);
    if (from >= b.size()) {
        out = Variant::string(u"");
        return true;
    }
    size_t rest = b.size() - from;
    out = slice(b, from, n < 0 ? rest : std::min(size_t(n), rest));
    return true;
}

bool ascB(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    Bytes b; // a Null string is error 94, raised by the conversion
    if (!readBytes(vm, args[0], b))
        return false;
    if (b.size() == 0)
        return vm.raise(err::InvalidCall);
    out = Variant::byte(b.at(0));
    return true;
}

bool chrB(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t code;
    if (!number(vm, args[0], code))
        return false;
    // The code becomes a Byte, so out of its range is an overflow, as Windows has it.
    if (code < 0 || code > 255)
        return vm.raise(err::Overflow);
    uint8_t byte = uint8_t(code);
    out = Variant::string(StrRep::makeBytes(&byte, 1));
    return true;
}

uint8_t foldByte(uint8_t b) { return b >= 'A' && b <= 'Z' ? uint8_t(b + 32) : b; }

bool instrB(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    // InStrB([start, ]string1, string2[, compare]); positions count bytes. Text
    // comparison folds the ASCII letters of each byte.
    size_t base = 0;
    int32_t start = 1;
    if (args.size() >= 3) {
        if (!number(vm, args[0], start))
            return false;
        if (start < 1)
            return vm.raise(err::InvalidCall);
        base = 1;
    }
    bool textMode = false;
    if (hasArg(args, base + 2)) {
        int32_t mode;
        if (!number(vm, args[base + 2], mode))
            return false;
        if (mode < 0 || mode > 2)
            return vm.raise(err::InvalidCall);
        textMode = mode == 1;
    }
    Bytes hay, needle;
    if (!readNullable(vm, args[base], hay, out) || !readNullable(vm, args[base + 1], needle, out))
        return false;
    if (hay.null || needle.null)
        return true;
    if (size_t(start) > hay.size()) {
        out = Variant::longValue(0);
        return true;
    }
    if (needle.size() == 0) {
        out = Variant::longValue(start);
        return true;
    }
    int32_t found = 0;
    for (size_t i = size_t(start - 1); found == 0 && i + needle.size() <= hay.size(); ++i) {
        size_t k = 0;
        while (k < needle.size()
               && (textMode ? foldByte(hay.at(i + k)) == foldByte(needle.at(k)) : hay.at(i + k) == needle.at(k)))
            ++k;
        if (k == needle.size())
            found = int32_t(i + 1);
    }
    out = Variant::longValue(found);
    return true;
}

} // namespace

void registerByteBuiltins(BuiltinTable &t)
{
    t.add("AscB", 1, 1, ascB);
    t.add("ChrB", 1, 1, chrB);
    t.add("InStrB", 2, 4, instrB);
    t.add("LeftB", 2, 2, leftB);
    t.add("LenB", 1, 1, lenB);
    t.add("MidB", 2, 3, midB);
    t.add("RightB", 2, 2, rightB);
}

} // namespace vbs
