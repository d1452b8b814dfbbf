#pragma once

// The objects CreateObject knows: Scripting.Dictionary, VBScript.RegExp,
// Scripting.FileSystemObject and WScript.Shell (not in fuzzing builds),
// WScript.Network, ADODB.Stream, and the .NET collections, Random and
// StringBuilder that Windows scripts reach through COM.

#include "value.h"

#include <string>

namespace vbs {

class Interpreter;

// The object of a name, in any case; an unknown name raises error 429, with the
// name in the description as Windows reports it.
bool createBuiltinObject(Interpreter &vm, std::u16string_view name, Variant &out);

} // namespace vbs
