#pragma once

// The system code page: how the bytes of a file become text and back.
//
// Files are bytes. Where bytes must become text (the editor's buffer, a script's
// source, text files that scripts read), they are decoded in the locale's character
// set, which is UTF-8 on usual systems. The decoding is lossless: a byte that is not
// part of a valid sequence becomes the lone surrogate U+DC00 + byte, and encoding
// turns such a surrogate back into that byte. Decoding a file and encoding the text
// again therefore always gives the original bytes.

#include <string>
#include <string_view>

namespace platform {

// The character sets the conversion knows. Utf8 is the default for every locale
// whose character set is not recognised as a single-byte Latin set.
enum class CodePage { Utf8, Latin1 };

// Decoding holds a byte it cannot place as the lone low surrogate at this base
// plus the byte (U+DC80..U+DCFF); encoding writes such a character as the byte.
constexpr char16_t kByteEscapeBase = 0xDC00;

// The code page of the running process's locale (LC_CTYPE), looked up once.
CodePage systemCodePage();

std::u16string decodeText(std::string_view bytes, CodePage page);
std::string encodeText(std::u16string_view text, CodePage page);

// Shorthands for the system code page.
inline std::u16string decodeSystemText(std::string_view bytes) { return decodeText(bytes, systemCodePage()); }
inline std::string encodeSystemText(std::u16string_view text) { return encodeText(text, systemCodePage()); }

} // namespace platform
