// ADODB.Stream's character sets (charsets.h).

#include "charsets.h"
#include "casemap.h"
#include "script/support/cp1252.h"

namespace vbs {

namespace {

struct Name {
    std::u16string_view name;
    Charset set;
};

// Names are kept in lower case because charsetNamed folds its input and then compares exactly; an
// entry with a capital letter would never match.
constexpr Name names[] = {
    {u"unicode", Charset::Utf16LE},      {u"utf-16", Charset::Utf16LE},       {u"utf-16le", Charset::Utf16LE},
    {u"unicodefffe", Charset::Utf16BE},  {u"utf-16be", Charset::Utf16BE},     {u"utf-8", Charset::Utf8},
    {u"utf8", Charset::Utf8},            {u"windows-1252", Charset::Windows1252}, {u"cp1252", Charset::Windows1252},
    {u"x-ansi", Charset::Windows1252},   {u"iso-8859-1", Charset::Latin1},   {u"iso8859-1", Charset::Latin1},
    {u"latin1", Charset::Latin1},        {u"l1", Charset::Latin1},           {u"us-ascii", Charset::Ascii},
    {u"ascii", Charset::Ascii},
};

// Stands both for bytes that do not decode and for a lone surrogate when encoding UTF-8.
constexpr char16_t Replacement = 0xfffd;

// Checks neither surrogates nor values above 0x10FFFF, so the caller must rule them out. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void appendUtf8(char32_t c, std::string &out)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | c >> 6);
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3f));
        out += char(0x80 | (c >> 6 & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

bool isHigh(char16_t c) { return c >= 0xd800 && c < 0xdc00; }
bool isLow(char16_t c) { return c >= 0xdc00 && c < 0xe000; }

// One UTF-8 sequence at `pos`: its code point, or U+FFFD for bytes that start
// none. As Windows' converter does, one U+FFFD stands for the longest start of
// a valid sequence that breaks off (E2 82 followed by no continuation byte),
// and each other stray byte gets one of its own; overlong forms and encoded
// surrogates are never valid starts (their second byte is out of range).
char32_t nextUtf8(std::string_view bytes, size_t &pos)
{
    const auto byte = [&](size_t i) { return uint8_t(bytes[i]); };
    // The lead byte is consumed whatever follows, so a decoding loop advances even over invalid
    // input. The caller must ensure that `pos` is inside `bytes`.
    uint8_t lead = byte(pos++);
    if (lead < 0x80)
        return lead;
    // C0 and C1 could only start overlong forms, F5 and above lie beyond U+10FFFF, and 80 to BF
    // are continuation bytes: all get 0 and are replaced singly.
    int extra = lead >= 0xc2 && lead < 0xe0 ? 1 : lead >= 0xe0 && lead < 0xf0 ? 2 : lead >= 0xf0 && lead < 0xf5 ? 3 : 0;
    if (extra == 0)
        return Replacement;
    // The range the second byte must fall in, by the lead byte.
    uint8_t low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
    // ED stops at 9F to keep out D800 to DFFF, and F4 stops at 8F because F4 8F BF BF is already
    // U+10FFFF.
    uint8_t high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
    // Keeps the payload bits of the lead: mask 0x1f, 0x0f or 0x07 for one, two or three further
    // bytes.
    char32_t c = lead & (0x3f >> extra);
    for (int k = 0; k < extra; ++k, ++pos) {
        if (pos >= bytes.size())
            return Replacement;
        uint8_t b = byte(pos);
        // Returning here skips the increment, so the offending byte is read again as the next
        // lead: E2 82 41 gives U+FFFD, then "A".
        if (b < (k == 0 ? low : 0x80) || b > (k == 0 ? high : 0xbf))
            return Replacement;
        c = c << 6 | (b & 0x3f);
    }
    return c;
}

} // namespace

// Leaves `out` untouched when nothing matches. The whole name must match; spaces are not trimmed.
bool charsetNamed(std::u16string_view name, Charset &out)
{
    std::u16string folded(name);
    for (char16_t &c : folded)
        c = lowerCaseOf(c);
    for (const Name &n : names) {
        if (n.name == folded) {
            out = n.set;
            return true;
        }
    }
    return false;
}

std::string_view byteOrderMark(Charset set)
{
    switch (set) {
    case Charset::Utf16LE: return "\xff\xfe";
    case Charset::Utf16BE: return "\xfe\xff";
    case Charset::Utf8: return "\xef\xbb\xbf";
    default: return {};
    }
}

// Appends to `out` without clearing it and writes no byte order mark. No state is kept between
// calls, so a surrogate pair split over two calls becomes two U+FFFD in UTF-8.
void appendEncoded(std::u16string_view text, Charset set, std::string &out)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        switch (set) {
        case Charset::Utf16LE:
            out += char(c & 0xff);
            out += char(c >> 8);
            break;
        case Charset::Utf16BE:
            out += char(c >> 8);
            out += char(c & 0xff);
            break;
        case Charset::Utf8:
            if (isHigh(c) && i + 1 < text.size() && isLow(text[i + 1])) {
                // D83D DE00 gives 0x10000 + (0x3d << 10) + 0x200 = U+1F600. The low half is then
                // skipped, or it would be encoded again as a lone surrogate.
                appendUtf8(0x10000 + (char32_t(c - 0xd800) << 10) + (text[i + 1] - 0xdc00), out);
                ++i;
            } else {
                appendUtf8(isHigh(c) || isLow(c) ? Replacement : c, out);
            }
            break;
        case Charset::Windows1252: {
            int code = unicodeToWindows1252(c);
            out += code < 0 ? '?' : char(code);
            break;
        }
        case Charset::Latin1: out += c < 0x100 ? char(c) : '?'; break;
        case Charset::Ascii: out += c < 0x80 ? char(c) : '?'; break;
        }
    }
}

bool decodeNext(std::string_view bytes, size_t &pos, Charset set, std::u16string &out)
{
    if (pos >= bytes.size())
        return false;
    const auto byte = [&](size_t i) { return uint8_t(bytes[i]); };
    switch (set) {
    case Charset::Utf16LE:
    case Charset::Utf16BE: {
        if (pos + 1 >= bytes.size()) {
            // Moving to the end drops the odd byte, so a later call does not meet it again.
            pos = bytes.size(); // half a character
            return false;
        }
        bool little = set == Charset::Utf16LE;
        // Bytes 41 30 give 0x3041 in little-endian order and 0x4130 in big-endian. Surrogates are
        // not paired here: each half takes its own call.
        out += char16_t(little ? byte(pos) | byte(pos + 1) << 8 : byte(pos) << 8 | byte(pos + 1));
        pos += 2;
        return true;
    }
    case Charset::Utf8: {
        char32_t c = nextUtf8(bytes, pos);
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3d give D83D and lower ten bits
            // 0x200 give DE00.
            out += char16_t(0xd800 + ((c - 0x10000) >> 10));
            out += char16_t(0xdc00 + ((c - 0x10000) & 0x3ff));
        } else {
            out += char16_t(c);
        }
        return true;
    }
    case Charset::Windows1252: out += windows1252ToUnicode(byte(pos)); break;
    case Charset::Latin1: out += char16_t(byte(pos)); break;
    case Charset::Ascii: out += char16_t(byte(pos) & 0x7f); break;
    }
    // Reached only by the single-byte sets; the other cases have moved `pos` themselves and
    // returned.
    ++pos;
    return true;
}

} // namespace vbs
