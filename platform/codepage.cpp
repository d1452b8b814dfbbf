#include "codepage.h"

#include <cstdint>

namespace platform {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence that starts at bytes[i], or 0 when the bytes
// there do not form one (overlong forms, surrogates and values past U+10FFFF included).
size_t validSequenceLength(std::string_view bytes, size_t i, char32_t &codePoint)
{
    const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    const size_t left = bytes.size() - i;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && isContinuation(at(i + 1))) {
        codePoint = (char32_t(lead & 0x1F) << 6) | (at(i + 1) & 0x3F);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF && left >= 3 && isContinuation(at(i + 1)) && isContinuation(at(i + 2))) {
        codePoint = (char32_t(lead & 0x0F) << 12) | (char32_t(at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
        if (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4 && left >= 4 && isContinuation(at(i + 1)) && isContinuation(at(i + 2))
        && isContinuation(at(i + 3))) {
        codePoint = (char32_t(lead & 0x07) << 18) | (char32_t(at(i + 1) & 0x3F) << 12)
            | (char32_t(at(i + 2) & 0x3F) << 6) | (at(i + 3) & 0x3F);
        if (codePoint < 0x10000 || codePoint > 0x10FFFF)
            return 0;
        return 4;
    }
    return 0;
}

std::u16string decodeUtf8(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        const size_t length = validSequenceLength(bytes, i, codePoint);
        if (length == 0) {
            text.push_back(char16_t(kByteEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            text.push_back(char16_t(0xD800 + (codePoint >> 10)));
            text.push_back(char16_t(0xDC00 + (codePoint & 0x3FF)));
        } else {
            text.push_back(char16_t(codePoint));
        }
        i += length;
    }
    return text;
}

void appendUtf8(std::string &out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(char(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(char(0xC0 | (codePoint >> 6)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(char(0xE0 | (codePoint >> 12)));
        out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (codePoint >> 18)));
        out.push_back(char(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    }
}

std::string encodeUtf8(std::u16string_view text)
{
    // ASCII, by far the commonest text (every line a script prints), is copied
    // straight across; the general path takes over at the first other unit.
    size_t ascii = 0;
    while (ascii < text.size() && text[ascii] < 0x80)
        ++ascii;
    std::string out(ascii, '\0');
    for (size_t i = 0; i < ascii; ++i)
        out[i] = char(text[i]);
    if (ascii == text.size())
        return out;
    out.reserve(text.size() + 8);
    for (size_t i = ascii; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            out.push_back(char(unit - kByteEscapeBase)); // a byte that decoding could not place
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out.push_back('?'); // any other lone surrogate has no bytes
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string decodeLatin1(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        text[i] = static_cast<unsigned char>(bytes[i]);
    return text;
}

std::string encodeLatin1(std::u16string_view text)
{
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = text[i] < 0x100 ? char(text[i]) : '?';
    return out;
}

} // namespace

std::u16string decodeText(std::string_view bytes, CodePage page)
{
    return page == CodePage::Latin1 ? decodeLatin1(bytes) : decodeUtf8(bytes);
}

std::string encodeText(std::u16string_view text, CodePage page)
{
    return page == CodePage::Latin1 ? encodeLatin1(text) : encodeUtf8(text);
}

} // namespace platform
