#pragma once

// VBScript's conversions between subtypes, and its operators on Variants.
// Each function that can fail raises the VBScript error through the interpreter
// and returns false.

#include "ast.h"
#include "value.h"
#include "script/support/localefacts.h"

#include <string>
#include <string_view>

namespace vbs {

class Interpreter;

// The locale SetLocale chose for the running script: numbers, money and dates
// are written and read in its forms.
const LocaleFacts &scriptLocale(Interpreter &vm);

// Reads through objects to their default value; `v` itself for everything else.
bool plainValue(Interpreter &vm, const Variant &v, Variant &out);

bool toDouble(Interpreter &vm, const Variant &v, double &out);
// Rounds half to even and checks the range (error 6).
bool toLong(Interpreter &vm, const Variant &v, int32_t &out);
bool toInteger(Interpreter &vm, const Variant &v, int16_t &out);
bool toBool(Interpreter &vm, const Variant &v, bool &out);
// "True", "False", "#TRUE#" or "#FALSE#" in any case: the string as a Boolean.
bool booleanWord(std::u16string_view text, bool &out);
// CCur's rules: exact for whole numbers, text read digit by digit, a Double
// rounded half to even at the fourth decimal; Overflow (6) outside the range.
bool toCurrency(Interpreter &vm, const Variant &v, int64_t &scaled);
// The text of a value as CStr gives it; Null raises 94.
bool toText(Interpreter &vm, const Variant &v, std::u16string &out);
// Like toText but Null gives "" (concatenation).
bool appendText(Interpreter &vm, const Variant &v, std::u16string &out);
// a & b: Null when both are Null; `out` may be one of the operands.
bool concatValues(Interpreter &vm, const Variant &a, const Variant &b, Variant &out);
// `a & b` when `temporary` (a) is a string held by nobody else, an intermediate
// result of the expression: appends b's text to it in place and moves it into
// out, so that a chain `a & b & c` copies no text at each step. False (nothing
// touched) in every other case, which concatValues() takes.
bool appendToTemporary(Variant &temporary, const Variant &b, Variant &out);
// A number, a Boolean or a date as text in a locale (no error possible).
std::u16string scalarText(const Variant &v, const LocaleFacts &locale);
// Coerces to a numeric Variant for arithmetic: Empty -> Integer 0, string ->
// Double (13 when not numeric), object -> default value. Null stays Null.
bool toNumeric(Interpreter &vm, const Variant &v, Variant &out);
// True when a string or value can be read as a number (IsNumeric).
bool isNumericValue(Interpreter &vm, const Variant &v);

bool unaryOp(Interpreter &vm, Op op, const Variant &a, Variant &out);
bool binaryOp(Interpreter &vm, Op op, const Variant &a, const Variant &b, Variant &out,
              bool aLiteral = false, bool bLiteral = false);
// Compares for Select Case and comparisons: -1, 0, 1; 2 means Null.
bool compareValues(Interpreter &vm, const Variant &a, const Variant &b, bool aLiteral, bool bLiteral,
                   bool textCompare, int &result);
// Index of the VarType for a value.
int varTypeOf(Interpreter &vm, const Variant &v);
std::u16string typeNameOf(const Variant &v);

} // namespace vbs
