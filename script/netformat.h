#pragma once

// .NET's composite formatting, as StringBuilder.AppendFormat applies it:
// "{0}", "{1,8}", "{0,-5:N2}", braces doubled for themselves.
//
// A format item names an argument by its position, may give it a width (right-
// aligned when positive, left when negative) and a format: the standard ones
// for numbers (C, D, E, F, G, N, P, X, each with an optional precision, as
// the English culture writes them) and simple custom ones made of "0", "#",
// "," and "." ("0.00", "#,##0"). Any other format, or a value that is not a
// number, gives the value's own text.

#include <span>
#include <string>

namespace vbs {

class Interpreter;
class Variant;

// Appends `format` with its items filled from `values` to `out`; false after
// raising .NET's FormatException for a malformed format or a missing argument.
bool appendComposite(Interpreter &vm, std::u16string_view format, std::span<const Variant> values,
                     std::u16string &out);

} // namespace vbs
