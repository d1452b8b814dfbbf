#pragma once

// The Variant: every value a script touches.
//
// A Variant is 16 bytes: a one-byte tag and an 8-byte payload. Numbers, booleans
// and dates live in the payload itself, so arithmetic never allocates. Strings,
// arrays and objects are reference-counted heap blocks pointed to by the payload:
//  - a string is UTF-16 (as VBScript's own) with a capacity, so that appending to a
//    string nobody else holds grows it in place and `s = s & x` stays linear;
//  - an array is shared between copies until one of them writes (copy on write),
//    which gives VBScript's "arrays are assigned by copy" at the cost of a pointer;
//  - an object is anything implementing the dispatch interface (object.h); a null
//    object pointer is Nothing.
// Two tags never leave the interpreter: Ref (a by-reference parameter pointing at
// the caller's variable) and Missing (an omitted optional argument).

#include <cstdint>
#include <cstdlib>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "Variant payloads assume little-endian");
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vbs {

class Object;

// The VarType numbers scripts see.
enum class VarType : int {
    Empty = 0, Null = 1, Integer = 2, Long = 3, Single = 4, Double = 5, Currency = 6,
    Date = 7, String = 8, Object = 9, Error = 10, Boolean = 11, Variant = 12, Byte = 17,
    Array = 8192
};

enum class Tag : uint8_t {
    Empty, Null, Boolean, Byte, Integer, Long, Single, Double, Currency, Date,
    String, Object, Array, Ref, Missing
};

// A reference-counted UTF-16 string block; the characters follow the header.
// A byte string (ChrB, LeftB, ...) may hold an odd number of bytes: then `oddByte`
// is set and its last byte sits in the low half of the unit after `length`, where
// the character functions do not see it (Len(ChrB(65)) is 0, LenB is 1).
struct StrRep {
    int refs;
    uint32_t length;
    uint32_t capacity;
    bool oddByte;
    char16_t *chars() { return reinterpret_cast<char16_t *>(this + 1); }
    std::u16string_view view() { return {chars(), length}; }
    size_t byteCount() const { return size_t(length) * 2 + (oddByte ? 1 : 0); }
    uint8_t byteAt(size_t i) const
    {
        char16_t c = reinterpret_cast<const char16_t *>(this + 1)[i / 2];
        return uint8_t(i % 2 ? c >> 8 : c & 0xff);
    }

    // The longest string there may be (characters); make() refuses more.
    static constexpr size_t MaxLength = 0x3fffffff;
    static StrRep *make(std::u16string_view text, size_t capacity = 0);
    // A block of `count` bytes, low byte first in each unit.
    static StrRep *makeBytes(const uint8_t *bytes, size_t count);
    // Gives back a block whose last reference went.
    static void destroy(StrRep *rep);
    static StrRep *empty();
};

class Variant;

// One dimension of an array: lower bound is always 0 in VBScript, but kept for LBound.
struct ArrayRep {
    int refs = 1;
    bool fixed = false;          // declared with bounds by Dim: ReDim refuses it
    bool bytes = false;          // a Byte() from an outside object (bytearray.h)
    std::vector<Variant> items;  // row-major in the first dimension last

    // The upper bound of each dimension.
    const std::vector<int32_t> &bounds() const { return m_bounds; }
    size_t dims() const { return m_bounds.size(); }
    void addDimension(int32_t upper);
    void clearDimensions();
    // How many items a one-dimensional array has, and 0 for any other: an
    // index is checked against it in one comparison (elements.h).
    uint64_t listLength() const { return m_listLength; }
    // Sizes a fresh array's storage.
    void resize(size_t count);

private:
    std::vector<int32_t> m_bounds;
    uint64_t m_listLength = 0;
};

// The destructor and the assignments are forced inline: each is a test and a
// store or two before its out-of-line part, and the interpreter's longest
// functions (the bytecode run) would otherwise call them, past GCC's growth
// limits.
class Variant {
public:
    Variant() { m_tag = Tag::Empty; m_u.i64 = 0; }
    [[gnu::always_inline]] ~Variant() { if (m_tag >= Tag::String) release(); }
    Variant(const Variant &other) : m_tag(other.m_tag), m_u(other.m_u) { if (m_tag >= Tag::String) retain(); }
    Variant(Variant &&other) noexcept : m_tag(other.m_tag), m_u(other.m_u) { other.m_tag = Tag::Empty; }
    // Plain values (numbers, dates, Empty, Null) copy as bits; the rest count references.
    [[gnu::always_inline]] Variant &operator=(const Variant &other)
    {
        if (m_tag < Tag::String && other.m_tag < Tag::String) {
            m_tag = other.m_tag;
            m_u = other.m_u;
            return *this;
        }
        return assignSlow(other);
    }
    [[gnu::always_inline]] Variant &operator=(Variant &&other) noexcept
    {
        if (m_tag < Tag::String && this != &other) {
            m_tag = other.m_tag;
            m_u = other.m_u;
            other.m_tag = Tag::Empty;
            return *this;
        }
        return moveSlow(std::move(other));
    }

    static Variant null() { Variant v; v.m_tag = Tag::Null; return v; }
    static Variant missing() { Variant v; v.m_tag = Tag::Missing; return v; }
    // The small payloads are written as one 64-bit store (little-endian layout), so
    // that a copy reading the whole payload right after never stalls on a partial write.
    static Variant boolean(bool b) { Variant v; v.m_tag = Tag::Boolean; v.m_u.i64 = b ? 0xffff : 0; return v; }
    static Variant byte(uint8_t b) { Variant v; v.m_tag = Tag::Byte; v.m_u.i64 = b; return v; }
    // Integer and Long payloads are kept sign-extended to 64 bits (asWhole()).
    static Variant integer(int16_t i) { Variant v; v.m_tag = Tag::Integer; v.m_u.i64 = i; return v; }
    static Variant longValue(int32_t i) { Variant v; v.m_tag = Tag::Long; v.m_u.i64 = i; return v; }
    static Variant single(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Variant v;
        v.m_tag = Tag::Single;
        v.m_u.i64 = bits;
        return v;
    }
    static Variant dbl(double d) { Variant v; v.m_tag = Tag::Double; v.m_u.d = d; return v; }
    static Variant currency(int64_t scaled) { Variant v; v.m_tag = Tag::Currency; v.m_u.i64 = scaled; return v; }
    static Variant date(double d) { Variant v; v.m_tag = Tag::Date; v.m_u.d = d; return v; }
    static Variant string(std::u16string_view s) { Variant v; v.m_tag = Tag::String; v.m_u.str = StrRep::make(s); return v; }
    static Variant string(StrRep *rep) { Variant v; v.m_tag = Tag::String; v.m_u.str = rep; return v; }
    static Variant object(Object *o); // retains
    static Variant nothing() { Variant v; v.m_tag = Tag::Object; v.m_u.obj = nullptr; return v; }
    static Variant array(ArrayRep *a) { Variant v; v.m_tag = Tag::Array; v.m_u.arr = a; return v; } // adopts
    // A one-dimensional array of `items`.
    static Variant list(std::vector<Variant> items);
    static Variant ref(Variant *target) { Variant v; v.m_tag = Tag::Ref; v.m_u.ref = target; return v; }
    // The smallest integer subtype that holds i (Integer, Long, else Double).
    static Variant fromInt64(int64_t i);

    Tag tag() const { return m_tag; }
    bool isEmpty() const { return m_tag == Tag::Empty; }
    bool isNull() const { return m_tag == Tag::Null; }
    bool isString() const { return m_tag == Tag::String; }
    bool isObject() const { return m_tag == Tag::Object; }
    bool isArray() const { return m_tag == Tag::Array; }
    bool isRef() const { return m_tag == Tag::Ref; }
    bool isMissing() const { return m_tag == Tag::Missing; }
    bool isNumericTag() const { return m_tag >= Tag::Boolean && m_tag <= Tag::Date; }
    // Whether it holds a string, an object or an array, which it counts a
    // reference to (a by-reference slot owns nothing).
    bool owns() const { return m_tag >= Tag::String && m_tag < Tag::Ref; }

    bool asBool() const { return m_u.i16 != 0; }
    uint8_t asByte() const { return uint8_t(m_u.i64 & 0xff); }
    int16_t asInteger() const { return m_u.i16; }
    int32_t asLong() const { return m_u.i32; }
    // The value of an Integer, a Long or a Byte, read without looking at which.
    int64_t asWhole() const { return m_u.i64; }
    float asSingle() const { return m_u.f; }
    double asDouble() const { return m_u.d; }
    int64_t asCurrency() const { return m_u.i64; }
    double asDate() const { return m_u.d; }
    StrRep *strRep() const { return m_u.str; }
    std::u16string_view str() const { return m_u.str->view(); }
    Object *obj() const { return m_u.obj; }
    ArrayRep *arr() const { return m_u.arr; }
    Variant *target() const { return m_u.ref; }

    // Follows a by-reference slot to the variable it names.
    Variant &deref() { return m_tag == Tag::Ref ? *m_u.ref : *this; }
    const Variant &deref() const { return m_tag == Tag::Ref ? *m_u.ref : *this; }

    // Makes the array unshared before a write (copy on write).
    ArrayRep *mutableArray() { return m_u.arr->refs == 1 ? m_u.arr : unshareArray(); }
    // Appends to a string held only here, growing it in place.
    void appendString(std::u16string_view tail);

    void clear() { if (m_tag >= Tag::String) release(); m_tag = Tag::Empty; m_u.i64 = 0; }
    void swap(Variant &other) noexcept { std::swap(m_tag, other.m_tag); std::swap(m_u, other.m_u); }

private:
    // Strings are counted inline (they are copied all the time); arrays and
    // objects take the out-of-line path.
    // (Ref and Missing own nothing.)
    void retain()
    {
        if (m_tag == Tag::String)
            ++m_u.str->refs;
        else if (m_tag < Tag::Ref)
            retainPayload();
    }
    [[gnu::always_inline]] void release()
    {
        if (m_tag == Tag::String) {
            if (--m_u.str->refs == 0)
                StrRep::destroy(m_u.str);
        } else if (m_tag < Tag::Ref) {
            releasePayload();
        }
    }
    ArrayRep *unshareArray();
    Variant &assignSlow(const Variant &other)
    {
        Variant copy(other); // counts first, so that a = a and a = a(0) hold
        swap(copy);
        return *this;
    }
    Variant &moveSlow(Variant &&other) noexcept
    {
        if (this != &other) {
            Variant old(std::move(*this));
            m_tag = other.m_tag;
            m_u = other.m_u;
            other.m_tag = Tag::Empty;
        }
        return *this;
    }
    void retainPayload();
    void releasePayload();

    Tag m_tag;
    union {
        int16_t i16;
        int32_t i32;
        int64_t i64;
        float f;
        double d;
        StrRep *str;
        Object *obj;
        ArrayRep *arr;
        Variant *ref;
    } m_u;
};

static_assert(sizeof(Variant) == 16, "Variant must stay a 16-byte value");

// Case folding for names: VBScript names are case-insensitive.
std::u16string foldName(std::u16string_view name);
// UTF-8 to and from the engine's UTF-16 (the project's own texts, tests).
std::u16string toU16(std::string_view utf8);
std::string toUtf8(std::u16string_view text);

} // namespace vbs
