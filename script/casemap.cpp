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

bool isLetterWide(char16_t c)
{
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    const locale_t loc = unicodeLocale();
    return loc ? iswalpha_l(wint_t(c), loc) : std::iswalpha(wint_t(c));
}

namespace {

#if defined(__GNUC__)
// Eight UTF-16 units in one vector register (GCC and Clang vector extensions,
// which lower to SSE2 on x86-64 and NEON on ARM). A char16_t mixed with one
// is cast to uint16_t first: clang 14 crashes on the mixed operation.
typedef uint16_t Units8 __attribute__((vector_size(16)));

bool anyLane(Units8 v)
{
    uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}
#endif

// Case mapping in two passes. The first moves the ASCII letters from First to
// First + 25 by Shift, eight units at a time and without branches, copies
// everything else unchanged and notes whether anything was beyond ASCII. Only
// then does a second pass map those other units one by one. Either pass may
// work in place: the first never alters a unit beyond ASCII, so the second
// still reads the original there.
template <char16_t First, int Shift, char16_t (*Map)(char16_t)>
void mapText(const char16_t *from, char16_t *to, size_t n)
{
#if defined(__GNUC__)
    if (n >= 8) {
        Units8 seen = {};
        auto block = [&](size_t at) {
            Units8 v;
            std::memcpy(&v, from + at, sizeof v);
            seen |= v;
            Units8 letter = Units8(v - uint16_t(First) < 26);
            v += letter & uint16_t(Shift);
            std::memcpy(to + at, &v, sizeof v);
        };
        size_t i = 0;
        for (; i + 8 <= n; i += 8)
            block(i);
        // The last few units as the final eight again: an ASCII unit already
        // mapped maps to itself.
        if (i < n)
            block(n - 8);
        if (!anyLane(seen & 0xff80))
            return;
        for (size_t k = 0; k < n; ++k) {
            if (from[k] >= 128)
                to[k] = Map(from[k]);
        }
        return;
    }
#endif
    for (size_t i = 0; i < n; ++i)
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
