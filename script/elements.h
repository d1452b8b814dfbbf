#pragma once

// Reaching the elements of arrays (defined in eval.cpp).

#include "value.h"

#include <span>

namespace vbs {

class Interpreter;

// The element of an array named by index values. With `write` the array is made
// unshared first (copy on write). False: error raised (9, or a conversion error).
bool arrayElement(Interpreter &vm, Variant &arrVar, std::span<Variant> idx, Variant **out, bool write);

// The same for one index value, the common case, without an index list.
// Null: error raised.
Variant *elementAt(Interpreter &vm, Variant &arrVar, const Variant &index, bool write);

} // namespace vbs
