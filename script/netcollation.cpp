// The linguistic order of strings that .NET's default comparer uses (netcollation.h).

#include "netcollation.h"
#include "casemap.h"

#include <cstdint>
#include <vector>

namespace vbs {

namespace {

// Printable ASCII that is neither a letter nor a digit, in the order the
// culture sorts it (hyphen and apostrophe are apart: pass 4).
constexpr std::u16string_view SymbolOrder = u" !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";

constexpr uint32_t SymbolBase = 0x100;     // after these: Latin-1 symbols
constexpr uint32_t Latin1SymbolBase = 0x200;
constexpr uint32_t DigitBase = 0x300;
constexpr uint32_t LetterBase = 0x400;     // "a" to "z"
constexpr uint32_t OtherBase = 0x10000;    // everything else, by its code

struct Element {
    uint32_t primary;
    uint16_t accent;
    uint8_t upper;
};

// The unaccented letter of a Latin-1 letter (0: none), and its expansion's
// second letter for the ligatures and sharp s.
struct LatinLetter {
    char base;
    char second;
};

LatinLetter latinLetterOf(char16_t lower)
{
    switch (lower) {
    case 0xe0: case 0xe1: case 0xe2: case 0xe3: case 0xe4: case 0xe5: return {'a', 0};
    case 0xe6: return {'a', 'e'};
    case 0xe7: return {'c', 0};
    case 0xe8: case 0xe9: case 0xea: case 0xeb: return {'e', 0};
    case 0xec: case 0xed: case 0xee: case 0xef: return {'i', 0};
    case 0xf0: return {'d', 0};
    case 0xf1: return {'n', 0};
    case 0xf2: case 0xf3: case 0xf4: case 0xf5: case 0xf6: case 0xf8: return {'o', 0};
    case 0x153: return {'o', 'e'};
    case 0xf9: case 0xfa: case 0xfb: case 0xfc: return {'u', 0};
    case 0xfd: case 0xff: return {'y', 0};
    case 0xfe: return {'z', 'z'}; // thorn sorts after z
    case 0xdf: return {'s', 's'};
    default: return {0, 0};
    }
}

bool isSpecial(char16_t c) { return c == u'-' || c == u'\'' || c == 0xad; }

// Appends the collation elements of one character.
void appendElements(char16_t c, std::vector<Element> &out)
{
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
        return;
    if (c >= u'0' && c <= u'9') {
        out.push_back({DigitBase + (c - u'0'), 0, 0});
        return;
    }
    char16_t lower = lowerCaseOf(c);
    uint8_t upper = lower != c ? 1 : 0;
    if (lower >= u'a' && lower <= u'z') {
        out.push_back({LetterBase + (lower - u'a'), 0, upper});
        return;
    }
    if (c < 0x80) {
        size_t rank = SymbolOrder.find(c);
        out.push_back({SymbolBase + uint32_t(rank == std::u16string_view::npos ? 0x7f : rank), 0, 0});
        return;
    }
    LatinLetter letter = latinLetterOf(lower);
    if (letter.base) {
        uint16_t accent = letter.second ? 1 : uint16_t(lower);
        out.push_back({LetterBase + uint32_t(letter.base - 'a') + (lower == 0xfe ? 1 : 0), accent, upper});
        if (letter.second)
            out.push_back({LetterBase + uint32_t(letter.second - 'a') + (lower == 0xfe ? 1 : 0), accent, upper});
        return;
    }
    if (c < 0xc0 || c == 0xd7 || c == 0xf7) {
        out.push_back({Latin1SymbolBase + (c - 0xa0), 0, 0});
        return;
    }
    out.push_back({OtherBase + lower, 0, upper});
}

struct Key {
    std::vector<Element> elements;
    std::vector<uint32_t> specials; // position << 16 | character
};

Key keyOf(std::u16string_view s)
{
    Key k;
    k.elements.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (isSpecial(s[i]))
            k.specials.push_back(uint32_t(i) << 16 | s[i]);
        else
            appendElements(s[i], k.elements);
    }
    return k;
}

template <class T>
int sign(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

// One pass over a field of the elements; the shorter key first when one is a
// prefix of the other.
template <class Field>
int comparePass(const Key &a, const Key &b, Field field)
{
    size_t n = std::min(a.elements.size(), b.elements.size());
    for (size_t i = 0; i < n; ++i) {
        if (int r = sign(field(a.elements[i]), field(b.elements[i])))
            return r;
    }
    return sign(a.elements.size(), b.elements.size());
}

} // namespace

int linguisticCompare(std::u16string_view a, std::u16string_view b)
{
    if (a == b)
        return 0;
    Key ka = keyOf(a), kb = keyOf(b);
    if (int r = comparePass(ka, kb, [](const Element &e) { return e.primary; }))
        return r;
    if (int r = comparePass(ka, kb, [](const Element &e) { return e.accent; }))
        return r;
    if (int r = comparePass(ka, kb, [](const Element &e) { return e.upper; }))
        return r;
    if (ka.specials.size() != kb.specials.size())
        return sign(ka.specials.size(), kb.specials.size());
    for (size_t i = 0; i < ka.specials.size(); ++i) {
        if (int r = sign(ka.specials[i], kb.specials[i]))
            return r;
    }
    return 0;
}

} // namespace vbs
