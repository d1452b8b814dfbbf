// String functions: Len, Left, Right, Mid, the case and trim functions, InStr,
// InStrRev, Replace, StrComp, StrReverse, Space, String, Asc/AscW, Chr/ChrW,
// Escape and Unescape. As documented: a Null string argument gives Null; a Null
// length or start is error 94; a negative length or a start below 1 is error 5.

#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "casemap.h"
#include "script/support/cp1252.h"

#include <cstdint>
#include <cstring>


namespace vbs {

namespace {

bool text(Interpreter &vm, const Variant &v, std::u16string &out) { return toText(vm, v, out); }

// A string argument read in place when it already is a string, else converted.
struct Text {
    std::u16string storage;
    std::u16string_view view;
};

bool text(Interpreter &vm, const Variant &in, Text &out)
{
    const Variant &v = in.deref();
    if (v.isString()) {
        out.view = v.str();
        return true;
    }
    if (!toText(vm, v, out.storage))
        return false;
    out.view = out.storage;
    return true;
}

bool count(Interpreter &vm, std::span<Variant> args, size_t i, int32_t &out)
{
    // Positions and lengths are nearly always Integer or Long already.
    const Variant &v = args[i].deref();
    if (v.tag() == Tag::Long || v.tag() == Tag::Integer) {
        out = v.tag() == Tag::Long ? v.asLong() : v.asInteger();
        return true;
    }
    if (args[i].isNull())
        return vm.raise(err::InvalidNull);
    if (!toLong(vm, args[i], out))
        return false;
    return true;
}

bool compareMode(Interpreter &vm, std::span<Variant> args, size_t i, bool &textMode)
{
    textMode = false;
    if (!hasArg(args, i))
        return true;
    int32_t m;
    if (!count(vm, args, i, m))
        return false;
    if (m < 0 || m > 2)
        return vm.raise(err::InvalidCall);
    textMode = m == 1;
    return true;
}

char16_t lower(char16_t c) { return lowerCaseOf(c); }

constexpr size_t NotFound = std::u16string_view::npos;

#if defined(__GNUC__)
// Eight UTF-16 units in one vector register (GCC and Clang vector extensions,
// which lower to SSE2 on x86-64 and NEON on ARM). A char16_t mixed with one
// is cast to uint16_t first: clang 14 crashes on the mixed operation.
typedef uint16_t Units8 __attribute__((vector_size(16)));

Units8 loadUnits(const char16_t *p)
{
    Units8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
#endif

// The first `c` in `s` at or after `from`.
size_t findUnit(std::u16string_view s, char16_t c, size_t from)
{
    const char16_t *p = s.data();
    size_t i = from;
#if defined(__GNUC__)
    // Compare eight lanes at once, then locate the first equal lane from the
    // two 64-bit halves of the mask (little-endian lane order).
    const Units8 wanted = Units8{} + uint16_t(c);
    for (; i + 8 <= s.size(); i += 8) {
        Units8 equal = Units8(loadUnits(p + i) == wanted);
        uint64_t halves[2];
        std::memcpy(halves, &equal, sizeof halves);
        if (halves[0] != 0)
            return i + size_t(__builtin_ctzll(halves[0])) / 16;
        if (halves[1] != 0)
            return i + 4 + size_t(__builtin_ctzll(halves[1])) / 16;
    }
#endif
    for (; i < s.size(); ++i) {
        if (p[i] == c)
            return i;
    }
    return NotFound;
}

// Copies `n` units from `from` to `to` (another buffer) with every `what`
// turned into `with`.
void replaceUnits(const char16_t *from, char16_t *to, size_t n, char16_t what, char16_t with)
{
    size_t i = 0;
#if defined(__GNUC__)
    // A lane equal to `what` becomes `with` by adding their difference.
    const Units8 wanted = Units8{} + uint16_t(what), delta = Units8{} + uint16_t(with - what);
    auto block = [&](size_t at) {
        Units8 v = loadUnits(from + at);
        v += Units8(v == wanted) & delta;
        std::memcpy(to + at, &v, sizeof v);
    };
    for (; i + 8 <= n; i += 8)
        block(i);
    if (i < n && n >= 8) {
        // The final eight again: each unit depends on its source unit only.
        block(n - 8);
        return;
    }
#endif
    for (; i < n; ++i)
        to[i] = from[i] == what ? with : from[i];
}

// Finds one needle in texts, by binary or text comparison. Under text
// comparison the needle is lower-cased once here, not at every position tried.
class Finder {
public:
    Finder(std::u16string_view needle, bool textMode)
        : m_needle(needle), m_textMode(textMode)
    {
        if (textMode) {
            m_folded = foldName(needle);
            m_needle = m_folded;
        }
    }

    // m_needle may view m_folded, which a copy would leave behind.
    Finder(const Finder &) = delete;
    Finder &operator=(const Finder &) = delete;

    // Whether the needle occurs at `at` (which leaves room for it).
    bool matchesAt(std::u16string_view hay, size_t at) const
    {
        const char16_t *h = hay.data() + at;
        if (!m_textMode)
            return std::memcmp(h, m_needle.data(), m_needle.size() * sizeof(char16_t)) == 0;
        for (size_t k = 0; k < m_needle.size(); ++k) {
            if (lower(h[k]) != m_needle[k])
                return false;
        }
        return true;
    }

    // The first occurrence at or after `from`. The needle is never empty.
    size_t next(std::u16string_view hay, size_t from) const
    {
        if (m_needle.size() > hay.size())
            return NotFound;
        const size_t last = hay.size() - m_needle.size();
        if (!m_textMode) {
            if (m_needle.size() == 1)
                return findUnit(hay, m_needle[0], from);
            // Candidates from the vectorised search for the first unit.
            const std::u16string_view starts = hay.substr(0, last + 1);
            for (size_t i = from; i <= last; ++i) {
                i = findUnit(starts, m_needle[0], i);
                if (i == NotFound)
                    return NotFound;
                if (matchesAt(hay, i))
                    return i;
            }
            return NotFound;
        }
        for (size_t i = from; i <= last; ++i) {
            if (matchesAt(hay, i))
                return i;
        }
        return NotFound;
    }

private:
    std::u16string_view m_needle;
    std::u16string m_folded;
    bool m_textMode;
};

bool len(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    Text s;
    if (!text(vm, args[0], s))
        return false;
    out = Variant::longValue(int32_t(s.view.size()));
    return true;
}

bool leftRight(Interpreter &vm, std::span<Variant> args, Variant &out, bool left)
{
    int32_t n;
    if (!count(vm, args, 1, n))
        return false;
    if (n < 0)
        return vm.raise(err::InvalidCall);
    if (args[0].isNull()) {
        out = Variant::null();
        return true;
    }
    Text t;
    if (!text(vm, args[0], t))
        return false;
    std::u16string_view s = t.view;
    size_t k = size_t(n) < s.size() ? size_t(n) : s.size();
    out = Variant::string(left ? s.substr(0, k) : s.substr(s.size() - k));
    return true;
}

bool left(Interpreter &vm, std::span<Variant> args, Variant &out) { return leftRight(vm, args, out, true); }
bool right(Interpreter &vm, std::span<Variant> args, Variant &out) { return leftRight(vm, args, out, false); }

bool mid(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    // A Null length is 94 before the start's type is looked at (Windows).
    int32_t start, n = -1;
    if (args.size() > 2 && args[2].isNull())
        return vm.raise(err::InvalidNull);
    if (!count(vm, args, 1, start))
        return false;
    if (hasArg(args, 2) && !count(vm, args, 2, n))
        return false;
    if (start < 1 || (hasArg(args, 2) && n < 0))
        return vm.raise(err::InvalidCall);
    if (args[0].isNull()) {
        out = Variant::null();
        return true;
    }
    Text t;
    if (!text(vm, args[0], t))
        return false;
    std::u16string_view s = t.view;
    size_t from = size_t(start - 1);
    if (from >= s.size()) {
        out = Variant::string(u"");
        return true;
    }
    size_t k = n < 0 ? s.size() - from : size_t(n);
    out = Variant::string(s.substr(from, k));
    return true;
}

// UCase and LCase.
template <void (*Map)(const char16_t *, char16_t *, size_t)>
bool mapCase(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    Text t;
    if (!text(vm, args[0], t))
        return false;
    StrRep *rep = StrRep::make({}, t.view.size());
    Map(t.view.data(), rep->chars(), t.view.size());
    rep->length = uint32_t(t.view.size());
    out = Variant::string(rep);
    return true;
}

// Trim removes spaces only (not tabs), as VBScript does.
bool trimImpl(Interpreter &vm, std::span<Variant> args, Variant &out, bool front, bool back)
{
    Text t;
    if (!text(vm, args[0], t))
        return false;
    std::u16string_view s = t.view;
    size_t b = 0, e = s.size();
    if (front)
        while (b < e && s[b] == ' ')
            ++b;
    if (back)
        while (e > b && s[e - 1] == ' ')
            --e;
    out = Variant::string(s.substr(b, e - b));
    return true;
}

bool trim(Interpreter &vm, std::span<Variant> args, Variant &out) { return trimImpl(vm, args, out, true, true); }
bool ltrim(Interpreter &vm, std::span<Variant> args, Variant &out) { return trimImpl(vm, args, out, true, false); }
bool rtrim(Interpreter &vm, std::span<Variant> args, Variant &out) { return trimImpl(vm, args, out, false, true); }

bool instr(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    // InStr([start, ]string1, string2[, compare])
    size_t base = 0;
    int32_t start = 1;
    if (args.size() >= 3) {
        if (!count(vm, args, 0, start))
            return false;
        if (start < 1)
            return vm.raise(err::InvalidCall);
        base = 1;
    }
    bool textMode;
    if (!compareMode(vm, args, base + 2, textMode))
        return false;
    if (args[base].isNull() || args[base + 1].isNull()) {
        out = Variant::null();
        return true;
    }
    Text hayText, needleText;
    if (!text(vm, args[base], hayText) || !text(vm, args[base + 1], needleText))
        return false;
    std::u16string_view hay = hayText.view, needle = needleText.view;
    if (size_t(start) > hay.size()) {
        out = Variant::longValue(0);
        return true;
    }
    if (needle.empty()) {
        out = Variant::longValue(start);
        return true;
    }
    size_t p = Finder(needle, textMode).next(hay, size_t(start - 1));
    out = Variant::longValue(p == NotFound ? 0 : int32_t(p + 1));
    return true;
}

bool instrrev(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    // InStrRev(string1, string2[, start[, compare]]). Windows raises 94 for a
    // Null anywhere, where the reference returns Null for a Null string.
    int32_t start = -1;
    if (!refuseNullArguments(vm, args, 0))
        return false;
    if (hasArg(args, 2) && !count(vm, args, 2, start))
        return false;
    if (start == 0 || start < -1)
        return vm.raise(err::InvalidCall);
    bool textMode;
    if (!compareMode(vm, args, 3, textMode))
        return false;
    Text hayText, needleText;
    if (!text(vm, args[0], hayText) || !text(vm, args[1], needleText))
        return false;
    std::u16string_view hay = hayText.view, needle = needleText.view;
    if (start == -1)
        start = int32_t(hay.size());
    // A start past the end finds nothing, not even an empty string.
    if (size_t(start) > hay.size()) {
        out = Variant::longValue(0);
        return true;
    }
    if (needle.empty()) {
        out = Variant::longValue(start);
        return true;
    }
    // The match must end at or before `start`; try each position from there back.
    Finder finder(needle, textMode);
    int32_t found = 0;
    for (int64_t i = int64_t(start) - int64_t(needle.size()); i >= 0; --i) {
        if (finder.matchesAt(hay, size_t(i))) {
            found = int32_t(i + 1);
            break;
        }
    }
    out = Variant::longValue(found);
    return true;
}

bool replace(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    // Replace(expression, find, replacewith[, start[, count[, compare]]])
    int32_t start = 1, limit = -1;
    if (hasArg(args, 3) && !count(vm, args, 3, start))
        return false;
    if (hasArg(args, 4) && !count(vm, args, 4, limit))
        return false;
    if (start < 1 || limit < -1)
        return vm.raise(err::InvalidCall);
    bool textMode;
    if (!compareMode(vm, args, 5, textMode))
        return false;
    // "If expression is Null, an error occurs"; a Null find or replacewith is as bad.
    if (args[0].isNull() || args[1].isNull() || args[2].isNull())
        return vm.raise(err::InvalidNull);
    Text sText, whatText, withText;
    if (!text(vm, args[0], sText) || !text(vm, args[1], whatText) || !text(vm, args[2], withText))
        return false;
    std::u16string_view s = sText.view, what = whatText.view, with = withText.view;
    if (size_t(start) > s.size()) {
        out = Variant::string(u"");
        return true;
    }
    std::u16string_view rest = s.substr(size_t(start - 1));
    if (what.empty() || limit == 0) {
        out = Variant::string(rest);
        return true;
    }
    if (what.size() == 1 && with.size() == 1 && !textMode && limit < 0) {
        StrRep *rep = StrRep::make({}, rest.size());
        replaceUnits(rest.data(), rep->chars(), rest.size(), what[0], with[0]);
        rep->length = uint32_t(rest.size());
        out = Variant::string(rep);
        return true;
    }
    Finder finder(what, textMode);
    const size_t most = limit < 0 ? SIZE_MAX : size_t(limit);
    // The result is written once into a string block of its final size. When
    // the replacement is no longer than what it replaces that size is bounded
    // by the input; otherwise a first pass counts the matches.
    size_t length = rest.size();
    if (with.size() > what.size()) {
        size_t matches = 0;
        for (size_t p = finder.next(rest, 0); p != NotFound && matches < most;
             p = finder.next(rest, p + what.size()))
            ++matches;
        const size_t growth = with.size() - what.size();
        if (matches > (StrRep::MaxLength - rest.size()) / growth)
            return vm.raise(err::OutOfMemory);
        length += matches * growth;
    }
    StrRep *rep = StrRep::make({}, length);
    char16_t *o = rep->chars();
    size_t pos = 0;
    for (size_t done = 0; done < most; ++done) {
        size_t p = finder.next(rest, pos);
        if (p == NotFound)
            break;
        std::memcpy(o, rest.data() + pos, (p - pos) * sizeof(char16_t));
        o += p - pos;
        std::memcpy(o, with.data(), with.size() * sizeof(char16_t));
        o += with.size();
        pos = p + what.size();
    }
    std::memcpy(o, rest.data() + pos, (rest.size() - pos) * sizeof(char16_t));
    o += rest.size() - pos;
    rep->length = uint32_t(o - rep->chars());
    out = Variant::string(rep);
    return true;
}

bool strcomp(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    bool textMode;
    if (!compareMode(vm, args, 2, textMode))
        return false;
    if (args[0].isNull() || args[1].isNull()) {
        out = Variant::null();
        return true;
    }
    Text aText, bText;
    if (!text(vm, args[0], aText) || !text(vm, args[1], bText))
        return false;
    std::u16string_view a = aText.view, b = bText.view;
    int r = 0;
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n && r == 0; ++i) {
        char16_t x = textMode ? lower(a[i]) : a[i];
        char16_t y = textMode ? lower(b[i]) : b[i];
        if (x != y)
            r = x < y ? -1 : 1;
    }
    if (r == 0 && a.size() != b.size())
        r = a.size() < b.size() ? -1 : 1;
    out = Variant::integer(int16_t(r));
    return true;
}

bool strreverse(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string s;
    if (!text(vm, args[0], s))
        return false;
    out = Variant::string(std::u16string(s.rbegin(), s.rend()));
    return true;
}

bool repeat(Interpreter &vm, int32_t n, char16_t c, Variant &out)
{
    if (n < 0)
        return vm.raise(err::InvalidCall);
    if (n > (1 << 28))
        return vm.raise(err::OutOfMemory);
    out = Variant::string(std::u16string(size_t(n), c));
    return true;
}

bool space(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t n;
    if (!count(vm, args, 0, n))
        return false;
    return repeat(vm, n, ' ', out);
}

bool string(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t n;
    if (!count(vm, args, 0, n))
        return false;
    if (args[1].isNull()) {
        out = Variant::null();
        return true;
    }
    char16_t c;
    if (args[1].isString()) {
        if (args[1].str().empty())
            return vm.raise(err::InvalidCall);
        c = args[1].str()[0];
    } else {
        int32_t code;
        if (!toLong(vm, args[1], code))
            return false;
        code &= 0xff;
        c = windows1252ToUnicode(uint8_t(code));
    }
    return repeat(vm, n, c, out);
}

bool ascImpl(Interpreter &vm, std::span<Variant> args, Variant &out, bool wide)
{
    Text t;
    if (!text(vm, args[0], t))
        return false;
    std::u16string_view s = t.view;
    if (s.empty())
        return vm.raise(err::InvalidCall);
    if (wide) {
        out = Variant::integer(int16_t(s[0]));
        return true;
    }
    int code = unicodeToWindows1252(s[0]);
    out = Variant::integer(int16_t(code < 0 ? '?' : code));
    return true;
}

bool asc(Interpreter &vm, std::span<Variant> args, Variant &out) { return ascImpl(vm, args, out, false); }
bool ascw(Interpreter &vm, std::span<Variant> args, Variant &out) { return ascImpl(vm, args, out, true); }

bool chr(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t code;
    if (!count(vm, args, 0, code))
        return false;
    if (code < 0 || code > 255)
        return vm.raise(err::InvalidCall);
    char16_t c = windows1252ToUnicode(uint8_t(code));
    out = Variant::string(std::u16string_view(&c, 1));
    return true;
}

bool chrw(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t code;
    if (!count(vm, args, 0, code))
        return false;
    if (code < -32768 || code > 65535)
        return vm.raise(err::InvalidCall);
    char16_t c = char16_t(code & 0xffff);
    out = Variant::string(std::u16string_view(&c, 1));
    return true;
}

// Escape: characters outside A-Z a-z 0-9 @*_+-./ become %XX or %uXXXX.
bool escape(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string s, r;
    if (!text(vm, args[0], s))
        return false;
    const char *hexDigits = "0123456789ABCDEF";
    for (char16_t c : s) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || (c < 128 && std::u16string_view(u"@*_+-./").find(c) != std::u16string_view::npos);
        if (plain) {
            r.push_back(c);
        } else if (c < 256) {
            r.push_back('%');
            r.push_back(char16_t(hexDigits[c >> 4]));
            r.push_back(char16_t(hexDigits[c & 15]));
        } else {
            r += u"%u";
            for (int shift = 12; shift >= 0; shift -= 4)
                r.push_back(char16_t(hexDigits[(c >> shift) & 15]));
        }
    }
    out = Variant::string(r);
    return true;
}

int hexValue(char16_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unescape(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string s, r;
    if (!text(vm, args[0], s))
        return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%') {
            if (i + 5 < s.size() + 0 && (s[i + 1] == 'u' || s[i + 1] == 'U')) {
                int v = 0;
                bool good = true;
                for (int k = 2; k < 6; ++k) {
                    int h = hexValue(s[i + size_t(k)]);
                    good = good && h >= 0;
                    v = v * 16 + (h < 0 ? 0 : h);
                }
                if (good) {
                    r.push_back(char16_t(v));
                    i += 5;
                    continue;
                }
            }
            if (i + 2 < s.size() + 0 || i + 2 == s.size() - 0) {
                int a = i + 1 < s.size() ? hexValue(s[i + 1]) : -1;
                int b = i + 2 < s.size() ? hexValue(s[i + 2]) : -1;
                if (a >= 0 && b >= 0) {
                    r.push_back(char16_t(a * 16 + b));
                    i += 2;
                    continue;
                }
            }
        }
        r.push_back(s[i]);
    }
    out = Variant::string(r);
    return true;
}

} // namespace

void registerStringBuiltins(BuiltinTable &t)
{
    t.add("Len", 1, 1, len, NullRule::NullOut);
    t.add("Left", 2, 2, left);
    t.add("Right", 2, 2, right);
    t.add("Mid", 2, 3, mid);
    t.add("UCase", 1, 1, mapCase<upperCaseText>, NullRule::NullOut);
    t.add("LCase", 1, 1, mapCase<lowerCaseText>, NullRule::NullOut);
    t.add("Trim", 1, 1, trim, NullRule::NullOut);
    t.add("LTrim", 1, 1, ltrim, NullRule::NullOut);
    t.add("RTrim", 1, 1, rtrim, NullRule::NullOut);
    t.add("InStr", 2, 4, instr);
    t.add("InStrRev", 2, 4, instrrev);
    t.add("Replace", 3, 6, replace);
    t.add("StrComp", 2, 3, strcomp);
    t.add("StrReverse", 1, 1, strreverse, NullRule::Error);
    t.add("Space", 1, 1, space);
    t.add("String", 2, 2, string);
    t.add("Asc", 1, 1, asc, NullRule::Error);
    t.add("AscW", 1, 1, ascw, NullRule::Error);
    t.add("Chr", 1, 1, chr);
    t.add("ChrW", 1, 1, chrw);
    // Windows raises 94 for a Null here, where the reference promises Null.
    t.add("Escape", 1, 1, escape, NullRule::Error);
    t.add("Unescape", 1, 1, unescape, NullRule::Error);
}

} // namespace vbs
