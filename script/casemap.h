#pragma once

// Upper and lower case of UTF-16 code units, as UCase, LCase, text comparison and
// case-insensitive names use them.
//
// The mapping must not depend on the locale the host process happens to run in:
// a console started under the C locale would otherwise leave "é" unchanged in
// UCase. ASCII is mapped inline; other characters go through the C library's
// Unicode tables of the C.UTF-8 locale, looked up once. Whole strings are mapped
// eight units at a time while they stay ASCII.

#include <cstddef>

namespace vbs {

// Non-ASCII halves, out of line.
char16_t upperCaseOfWide(char16_t c);
char16_t lowerCaseOfWide(char16_t c);
// Whether a non-ASCII unit is a letter (names may use it), from the same tables.
bool isLetterWide(char16_t c);

inline char16_t upperCaseOf(char16_t c)
{
    if (c < 128)
        return c >= 'a' && c <= 'z' ? char16_t(c - 32) : c;
    return upperCaseOfWide(c);
}

inline char16_t lowerCaseOf(char16_t c)
{
    if (c < 128)
        return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
    return lowerCaseOfWide(c);
}

// Map `n` units of `from` into `to`; the two may be the same buffer.
void upperCaseText(const char16_t *from, char16_t *to, size_t n);
void lowerCaseText(const char16_t *from, char16_t *to, size_t n);

} // namespace vbs
