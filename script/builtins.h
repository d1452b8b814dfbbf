#pragma once

// The table of built-in functions and constants.
//
// A built-in is one entry: its name, how many arguments it takes and the C++
// function that does the work. Arguments arrive evaluated, by value and in
// order; an omitted optional argument is a Missing variant (or absent from the
// end of the span). Families of built-ins live one per file
// (builtins_strings.cpp, builtins_math.cpp, ...); each file has one
// registration function, and builtins.cpp calls each of them once.

#include "value.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace vbs {

class Interpreter;

using BuiltinFn = bool (*)(Interpreter &vm, std::span<Variant> args, Variant &result);

// What a Null first argument does, by the language reference's entry for the
// function, before the function runs. Functions whose answer to Null depends on
// their other arguments (Left, InStr, ...) keep NullRule::Own and decide it.
// Where a built-in may stand: a conversion only gives a value, so naming it as a
// statement (`Call CByte(1)`) is error 458; Randomize gives none, so using its
// value is a type mismatch.
enum class BuiltinUse : uint8_t { Anywhere, ValueOnly, StatementOnly };

enum class NullRule : uint8_t {
    Own,     // the function decides
    NullOut, // "If string contains Null, Null is returned"
    Error,   // "If string is Null, an error occurs" (94)
};

struct BuiltinFunction {
    std::u16string name; // case-folded
    int minArgs;
    int maxArgs;
    BuiltinFn fn;
    NullRule nullRule = NullRule::Own;
    uint8_t nullArg = 0; // the argument the rule looks at (DatePart's date is the second)
    BuiltinUse use = BuiltinUse::Anywhere;
    // For a function of one number giving a Double (Sqr, Sin, ...): the same
    // function on a plain number, which a call of an Integer, Long or Double takes
    // without building an argument list. A result that is not finite goes the
    // general way instead, which raises the error.
    double (*onNumber)(double) = nullptr;
};

// BuiltinFunction::onNumber's plain case: `f` of an Integer, Long or Double
// argument with a finite result, into out; false (out untouched) for any other
// argument or result, which the built-in itself must take.
inline bool applyOnNumber(double (*f)(double), const Variant &arg, Variant &out)
{
    Tag t = arg.tag();
    if (t != Tag::Double && t != Tag::Integer && t != Tag::Long)
        return false;
    double r = f(t == Tag::Double ? arg.asDouble() : double(arg.asWhole()));
    if (!std::isfinite(r))
        return false;
    out = Variant::dbl(r);
    return true;
}

struct BuiltinConstant {
    std::u16string name; // case-folded
    Variant value;
};

class BuiltinTable {
public:
    void add(const char *name, int minArgs, int maxArgs, BuiltinFn fn, NullRule nullRule = NullRule::Own,
             int nullArg = 0);
    // A function of one number giving a Double, Null giving Null: `fn` for any
    // argument, `onNumber` for the fast path (see BuiltinFunction).
    void addMath(const char *name, BuiltinFn fn, double (*onNumber)(double));
    void addConstant(const char *name, Variant value);
    // Marks the function added last as one that stands only where `use` says.
    void restrictLast(BuiltinUse use);
    const BuiltinFunction *function(const std::u16string &folded) const;
    const Variant *constant(const std::u16string &folded) const;

    static const BuiltinTable &instance();

private:
    std::vector<BuiltinFunction> m_functions;
    std::vector<BuiltinConstant> m_constants;
    void sort();
};

// One registration function per family.
void registerTypeBuiltins(BuiltinTable &table);
void registerConversionBuiltins(BuiltinTable &table);
void registerStringBuiltins(BuiltinTable &table);
void registerByteBuiltins(BuiltinTable &table);
void registerMathBuiltins(BuiltinTable &table);
void registerArrayBuiltins(BuiltinTable &table);
void registerScriptBuiltins(BuiltinTable &table);
void registerDateBuiltins(BuiltinTable &table);
void registerLocaleBuiltins(BuiltinTable &table);
void registerFormatBuiltins(BuiltinTable &table);
void registerConstants(BuiltinTable &table);

// Helpers for built-ins: an argument that may be absent.
inline bool hasArg(std::span<Variant> args, size_t i) { return i < args.size() && !args[i].isMissing(); }
// Raises 94 and gives false when an argument from `first` on is Null. Windows
// looks for Null before it converts any argument: Mid("test", "a", Null) is 94,
// not 13.
bool refuseNullArguments(Interpreter &vm, std::span<Variant> args, size_t first);

} // namespace vbs
