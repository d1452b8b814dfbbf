// Array functions: Array, LBound, UBound, Split, Join, Filter.

#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"

namespace vbs {

namespace {

bool arrayFn(Interpreter &, std::span<Variant> args, Variant &out)
{
    // Works on a copy of the arguments; a call without any gives an array without elements.
    std::vector<Variant> items(args.begin(), args.end());
    // A skipped argument, as in Array(1, , 3), arrives as Missing and is cleared so that the
    // marker does not become an element.
    for (auto &v : items)
        if (v.isMissing())
            v.clear();
    out = Variant::list(std::move(items));
    return true;
}

// Serves both LBound and UBound, so the two check the array and the dimension alike; a bad
// dimension is an error even for LBound, whose answer is otherwise 0.
bool bound(Interpreter &vm, std::span<Variant> args, Variant &out, bool upper)
{
    // An object stands for its default value: Nothing is 91, an object without
    // one 438, and a default property that answers an array gives its bounds.
    Variant plain;
    if (args[0].isObject() && !plainValue(vm, args[0], plain))
        return false;
    const Variant &v = args[0].isObject() ? plain : args[0];
    if (!v.isArray())
        return vm.raise(err::TypeMismatch);
    // Scripts count dimensions from 1, and the first is the default.
    int32_t dim = 1;
    if (hasArg(args, 1) && !toLong(vm, args[1], dim))
        return false;
    ArrayRep *a = v.arr();
    // An array with zero dimensions fails here for each dim, since even 1 is more than it has.
    if (dim < 1 || size_t(dim) > a->dims())
        return vm.raise(err::Subscript);
    out = Variant::longValue(upper ? a->bounds()[size_t(dim - 1)] : 0);
    return true;
}

bool lbound(Interpreter &vm, std::span<Variant> args, Variant &out) { return bound(vm, args, out, false); }
bool ubound(Interpreter &vm, std::span<Variant> args, Variant &out) { return bound(vm, args, out, true); }

bool split(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    // Split(expression[, delimiter[, count[, compare]]])
    std::u16string s, delim = u" ";
    if (!toText(vm, args[0], s))
        return false;
    if (hasArg(args, 1) && !toText(vm, args[1], delim))
        return false;
    // -1, the default, means no limit; 0 gives an empty array, and anything lower is refused.
    int32_t limit = -1;
    if (hasArg(args, 2) && !toLong(vm, args[2], limit))
        return false;
    if (limit < -1)
        return vm.raise(err::InvalidCall);
    int32_t mode = 0;
    if (hasArg(args, 3) && !toLong(vm, args[3], mode))
        return false;
    if (mode < 0 || mode > 2)
        return vm.raise(err::InvalidCall);
    std::vector<Variant> parts;
    // Comes before the empty delimiter test, so Split("", "") gives no elements rather than one
    // empty string.
    if (s.empty() || limit == 0) {
        out = Variant::list({});
        return true;
    }
    auto lowerOf = [](std::u16string t) { return foldName(t); };
    // Only the search uses the folded copies; the pieces are cut from s, which keeps their case.
    // Offsets found in hay are applied to s, so this relies on folding leaving the length
    // unchanged. Mode 2 compares exactly, as mode 0 does.
    std::u16string hay = mode == 1 ? lowerOf(s) : s;
    std::u16string needle = mode == 1 ? lowerOf(delim) : delim;
    size_t pos = 0;
    // An empty needle would match at pos without moving it, and with no limit the loop below would
    // never end.
    if (needle.empty()) {
        out = Variant::list({Variant::string(s)});
        return true;
    }
    // Stops one short of the limit to leave room for the remainder. Split("a,b,c", ",", 2) runs
    // once for "a", and the rest, "b,c", becomes the second element.
    while (limit < 0 || int32_t(parts.size()) < limit - 1) {
        size_t p = hay.find(needle, pos);
        if (p == std::u16string::npos)
            break;
        parts.push_back(Variant::string(std::u16string_view(s).substr(pos, p - pos)));
        pos = p + needle.size();
    }
    // Added even when empty, so "a," gives "a" and "".
    parts.push_back(Variant::string(std::u16string_view(s).substr(pos)));
    out = Variant::list(std::move(parts));
    return true;
}

bool join(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    // Windows' errors: an object is asked for a member it lacks (438), an array
    // of more than one dimension does not match (13), nor does a Null item.
    const Variant &v = args[0];
    if (v.isObject())
        return vm.raise(err::NoSuchMember);
    if (!v.isArray() || v.arr()->dims() > 1)
        return vm.raise(err::TypeMismatch);
    std::u16string delim = u" ";
    if (hasArg(args, 1) && !toText(vm, args[1], delim))
        return false;
    std::u16string r;
    // A flag rather than a test for empty r, because the first item may itself be empty: Array("",
    // "a") joined with "," must give ",a".
    bool first = true;
    for (const Variant &item : v.arr()->items) {
        if (!first)
            r += delim;
        first = false;
        // Tested before the conversion so that a Null item gives error 13 whatever appendText
        // makes of Null. An item can be a reference, hence deref().
        if (item.deref().isNull())
            return vm.raise(err::TypeMismatch);
        if (!appendText(vm, item, r))
            return false;
    }
    out = Variant::string(r);
    return true;
}

bool filter(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    // Filter(InputStrings, Value[, Include[, Compare]])
    const Variant &v = args[0];
    // The table entry leaves Null to this function, so the test is made here and must precede the
    // array test, which would report 13 instead of 94.
    if (v.isNull())
        return vm.raise(err::InvalidNull);
    if (!v.isArray())
        return vm.raise(err::TypeMismatch);
    if (v.arr()->dims() != 1)
        return vm.raise(err::Subscript);
    std::u16string what;
    if (!toText(vm, args[1], what))
        return false;
    bool include = true;
    if (hasArg(args, 2) && !toBool(vm, args[2], include))
        return false;
    int32_t mode = 0;
    if (hasArg(args, 3) && !toLong(vm, args[3], mode))
        return false;
    if (mode < 0 || mode > 2)
        return vm.raise(err::InvalidCall);
    std::u16string needle = mode == 1 ? foldName(what) : what;
    std::vector<Variant> kept;
    for (const Variant &item : v.arr()->items) {
        std::u16string s;
        if (!toText(vm, item, s))
            return false;
        std::u16string hay = mode == 1 ? foldName(s) : s;
        // An empty needle is found in every string, so Filter(a, "") keeps all items, and with
        // Include False it keeps none.
        bool found = hay.find(needle) != std::u16string::npos;
        // Keeps the text as converted, not the folded copy, so case survives a text comparison;
        // numbers in the input come out as strings.
        if (found == include)
            kept.push_back(Variant::string(s));
    }
    out = Variant::list(std::move(kept));
    return true;
}

} // namespace

void registerArrayBuiltins(BuiltinTable &t)
{
    t.add("Array", 0, 1 << 16, arrayFn);
    t.add("LBound", 1, 2, lbound);
    t.add("UBound", 1, 2, ubound);
    // For Split and Join a Null first argument is turned away by the table's rule before the
    // function runs, so neither tests args[0] for it.
    t.add("Split", 1, 4, split, NullRule::Error);
    t.add("Join", 1, 2, join, NullRule::Error);
    t.add("Filter", 2, 4, filter);
}

} // namespace vbs
