#pragma once

// The character sets of ADODB.Stream's text: how its text becomes bytes and
// back, by the names Windows gives them ("utf-8", "unicode", "windows-1252"...).
//
// Decoding follows Windows' converters: a byte that starts no valid UTF-8
// sequence becomes U+FFFD, and US-ASCII keeps the low seven bits of a byte
// above 127. Encoding writes "?" for a character the set has no byte for, and
// UTF-8 writes U+FFFD for a lone surrogate.

#include <string>
#include <string_view>

namespace vbs {

enum class Charset { Utf16LE, Utf16BE, Utf8, Windows1252, Latin1, Ascii };

// The set a (case-insensitive) name stands for; false for a name not known.
bool charsetNamed(std::u16string_view name, Charset &out);

// The bytes that open a text of this set when Windows writes one: the byte
// order mark of UTF-8 and UTF-16; nothing for the single-byte sets.
std::string_view byteOrderMark(Charset set);

void appendEncoded(std::u16string_view text, Charset set, std::string &out);

// Decodes the character at `pos`, appending its UTF-16 units and moving `pos`
// past its bytes; false (nothing appended) when no whole character is left.
bool decodeNext(std::string_view bytes, size_t &pos, Charset set, std::u16string &out);

} // namespace vbs
