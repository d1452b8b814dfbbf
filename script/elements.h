#pragma once

// Reaching the elements of arrays (defined in eval.cpp).

#include "value.h"

#include <span>

namespace vbs {

class Interpreter;

// The element of an array named by index values. With `write` the array is made
// unshared first (copy on write). False: error raised (9, or a conversion error).
bool arrayElement(Interpreter &vm, Variant &arrVar, std::span<Variant> idx, Variant **out, bool write);

// The item of array `a` at `index` when that is the plain case: a
// one-dimensional array, an Integer or Long index in range (nothing to
// convert, no error). Null otherwise.
inline Variant *listedItem(ArrayRep &a, const Variant &index)
{
    Tag t = index.tag();
    if (t != Tag::Integer && t != Tag::Long)
        return nullptr;
    // Both payloads are whole 64-bit numbers; a negative one is too large as an
    // unsigned number, so one comparison checks both ends (and the
    // dimensions: listLength is 0 unless there is one).
    uint64_t i = uint64_t(index.asWhole());
    return i < a.listLength() ? &a.items[i] : nullptr;
}

// The same for one index value, the common case, without an index list.
// Null: error raised. Inline for the plain case (listedItem).
Variant *elementAtSlow(Interpreter &vm, Variant &arrVar, const Variant &index, bool write);
inline Variant *elementAt(Interpreter &vm, Variant &arrVar, const Variant &index, bool write)
{
    ArrayRep *a = write ? arrVar.mutableArray() : arrVar.arr();
    if (Variant *item = listedItem(*a, index))
        return item;
    return elementAtSlow(vm, arrVar, index, write);
}

} // namespace vbs
