#include "casemap.h"

#include <clocale>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <locale.h>

namespace vbs {

namespace {

// A Unicode-aware character-type locale, or 0 when the system has none (then the
// process's own locale decides, as a last resort).
locale_t unicodeLocale()
{
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        if (!l)
            l = newlocale(LC_CTYPE_MASK, "C.utf8", locale_t(0));
        return l;
    }();
    return loc;
}

// Case mapping that leaves the Basic Multilingual Plane is not representable in
// one code unit (nor are surrogates meaningful alone): keep the unit.
char16_t narrow(wint_t mapped, char16_t original)
{
    return mapped <= 0xFFFF && !(mapped >= 0xD800 && mapped <= 0xDFFF) ? char16_t(mapped) : original;
}

} // namespace

char16_t upperCaseOfWide(char16_t c)
{
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    const locale_t loc = unicodeLocale();
    return narrow(loc ? towupper_l(wint_t(c), loc) : std::towupper(wint_t(c)), c);
}

char16_t lowerCaseOfWide(char16_t c)
{
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    const locale_t loc = unicodeLocale();
    return narrow(loc ? towlower_l(wint_t(c), loc) : std::towlower(wint_t(c)), c);
}

namespace {

#if defined(__GNUC__)
// Eight UTF-16 units in one vector register (GCC and Clang vector extensions,
// which lower to SSE2 on x86-64 and NEON on ARM).
typedef uint16_t Units8 __attribute__((vector_size(16)));

bool anyLane(Units8 v)
{
    uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}
#endif

// Whether every unit of the text is ASCII: one OR over all of it, eight units
// at a time.
bool allAscii(const char16_t *p, size_t n)
{
    size_t i = 0;
    uint16_t high = 0;
#if defined(__GNUC__)
    Units8 any = {};
    for (; i + 8 <= n; i += 8) {
        Units8 v;
        std::memcpy(&v, p + i, sizeof v);
        any |= v;
    }
    high = anyLane(any & 0xff80) ? 0x80 : 0;
#endif
    for (; i < n; ++i)
        high |= p[i];
    return high < 128;
}

// ASCII letters from First to First + 25 move by Shift; all of the text is
// ASCII. Without branches, so that the units never leave the vector unit.
template <char16_t First, int Shift>
void mapAsciiText(const char16_t *from, char16_t *to, size_t n)
{
    size_t i = 0;
#if defined(__GNUC__)
    auto block = [&](size_t at) {
        Units8 v;
        std::memcpy(&v, from + at, sizeof v);
        Units8 letter = Units8(v - First < 26);
        v += letter & uint16_t(Shift);
        std::memcpy(to + at, &v, sizeof v);
    };
    for (; i + 8 <= n; i += 8)
        block(i);
    if (i < n && n >= 8) {
        // The final eight again. The units mapped twice come out the same, in
        // place too: a mapped ASCII letter maps to itself.
        block(n - 8);
        return;
    }
#endif
    for (; i < n; ++i)
        to[i] = char16_t(from[i] + (char16_t(from[i] - First) < 26 ? Shift : 0));
}

template <char16_t First, int Shift, char16_t (*Map)(char16_t)>
void mapText(const char16_t *from, char16_t *to, size_t n)
{
    if (allAscii(from, n)) {
        mapAsciiText<First, Shift>(from, to, n);
        return;
    }
    // Mostly ASCII text with a few other letters: the ASCII runs of eight
    // still go through the vector path.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        if (allAscii(from + i, 8)) {
            mapAsciiText<First, Shift>(from + i, to + i, 8);
        } else {
            for (size_t k = i; k < i + 8; ++k)
                to[k] = Map(from[k]);
        }
    }
    for (; i < n; ++i)
        to[i] = Map(from[i]);
}

} // namespace

void upperCaseText(const char16_t *from, char16_t *to, size_t n)
{
    mapText<u'a', -32, upperCaseOf>(from, to, n);
}

void lowerCaseText(const char16_t *from, char16_t *to, size_t n)
{
    mapText<u'A', 32, lowerCaseOf>(from, to, n);
}

} // namespace vbs
