#pragma once

// What the .NET classes that scripts create through COM (System.Collections.*,
// System.Random, System.Text.StringBuilder) see of a script's values, and how
// their failures reach the script.
//
// A value crosses into .NET as the type of its Variant subtype: an Integer
// becomes an Int16, a Long an Int32, a Currency a Decimal, a Date a DateTime,
// Empty becomes null and Null becomes DBNull. .NET then applies its own rules,
// which are not VBScript's:
//  - equality (Contains, IndexOf, Remove, Hashtable keys) is Object.Equals: the
//    same type and the same value, so an Integer 1 is not a Long 1, and strings
//    are equal only when every character is;
//  - ordering (Sort, SortedList keys) is Comparer.Default: null before anything,
//    two values of one type by their value, two strings by the culture's
//    linguistic order (netcollation.h); values of two different types cannot be
//    ordered at all, and the sort fails.
// A .NET exception reaches the script as an error whose number is the
// exception's HRESULT (mapped to VBScript's own number where VBScript maps it,
// as E_INVALIDARG is 5) and whose description is the exception's message, with
// the parameter's name on a line of its own as .NET Framework writes it.

#include "object.h"
#include "value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vbs {

class Interpreter;

enum class ClrType : uint8_t {
    Null, DBNull, Boolean, Byte, Int16, Int32, Single, Double, Decimal, DateTime, String, Object, Array
};

ClrType clrTypeOf(const Variant &v);

// Object.Equals(a, b), with null equal to null.
bool clrEquals(const Variant &a, const Variant &b);
// A hash that agrees with clrEquals.
size_t clrHash(const Variant &v);
// Comparer.Default.Compare(a, b) into `result` (-1, 0, 1); false when .NET
// would throw because the two cannot be ordered.
bool clrCompare(const Variant &a, const Variant &b, int &result);

// The exceptions these classes throw, by the HRESULT COM reports for each.
enum class ClrException { ArgumentOutOfRange, Argument, ArgumentNull, InvalidOperation, Format };

// Raises a .NET exception into the script; `parameter` (when given) is named
// after the message as .NET Framework does. Always returns false.
bool raiseClr(Interpreter &vm, ClrException kind, std::u16string_view message, std::u16string_view parameter = {});

// The messages .NET Framework gives, shared by the collections.
namespace clrmsg {
inline constexpr std::u16string_view IndexOutOfRange =
    u"Index was out of range. Must be non-negative and less than the size of the collection.";
inline constexpr std::u16string_view NeedNonNegative = u"Non-negative number required.";
inline constexpr std::u16string_view InvalidOffsetLength =
    u"Offset and length were out of bounds for the array or count is greater than the number of elements "
    u"from index to the end of the source collection.";
inline constexpr std::u16string_view CompareFailed = u"Failed to compare two elements in the array.";
inline constexpr std::u16string_view KeyNull = u"Key cannot be null.";
} // namespace clrmsg

// The text .NET's ToString gives a value: a number, a date or a Boolean as
// CStr writes it, "" for null and DBNull, the type's name for an object or an
// array.
std::u16string clrText(Interpreter &vm, const Variant &v);

// Argument `i` as the Int32 a .NET parameter receives (COM converts it as CLng
// does); raises when it is absent or does not convert.
bool clrIntArg(Interpreter &vm, std::span<Variant> args, size_t i, int32_t &out);
// Raises "wrong number of arguments" unless there are exactly `n`.
bool clrArgCount(Interpreter &vm, std::span<Variant> args, size_t n);
// The value of argument `i`, followed through a by-reference slot.
inline const Variant &clrArg(std::span<Variant> args, size_t i) { return args[i].deref(); }

// An object member may be named as the script's COM view of .NET names it:
// overloads after the first carry a suffix ("Next_2", "Append_3"). The name
// without that suffix, so that one member answers all of its overloads.
std::u16string_view clrBaseName(std::u16string_view foldedName);

// The base of the .NET objects: a member is found by its name, or by its name
// without an overload's suffix.
class ClrObject : public SimpleObject {
public:
    int memberId(std::u16string_view foldedName) override;
};

} // namespace vbs
