#pragma once

// Byte(): the arrays of bytes that outside objects (ADODB.Stream's Read) give
// scripts and take back from them.
//
// VBScript itself makes no such array, but it holds and passes one: TypeName
// says "Byte()", VarType 8209 (vbArray + vbByte), UBound counts its bytes, and
// where a string is wanted (LenB, MidB, AscB, &) its bytes are the string's
// bytes, two to a character. Here it is an ordinary one-dimensional array of
// Byte items marked as a byte array, so that everything that walks arrays walks
// it too.

#include "value.h"

#include <string>
#include <string_view>

namespace vbs {

Variant makeByteArray(std::string_view bytes);

inline bool isByteArray(const Variant &v)
{
    const Variant &d = v.deref();
    return d.isArray() && d.arr()->bytes;
}

// The bytes of a byte array; an item a script stored into it counts as the
// low byte of its whole value.
std::string byteArrayBytes(const Variant &v);

// The bytes as a (byte) string, the form the string functions take.
Variant byteArrayAsString(const Variant &v);

} // namespace vbs
