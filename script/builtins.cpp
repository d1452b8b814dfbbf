/*
 * Builds the table of built-in functions and constants on first use and answers lookups by folded
 * name. The registration functions append entries in any order, and one sort then puts both lists
 * in the name order that the binary searches rely on. From then on the table is const, so the
 * entry pointers the lookups hand out stay valid until the program exits.
 */
#include "builtins.h"
#include "errors.h"
#include "interpreter.h"

#include <algorithm>

namespace vbs {

bool refuseNullArguments(Interpreter &vm, std::span<Variant> args, size_t first)
{
    for (size_t i = first; i < args.size(); ++i) {
        if (args[i].isNull())
            return vm.raise(err::InvalidNull);
    }
    return true;
}

// Acts on the last entry, so it must directly follow the add() it qualifies, before the sort moves
// entries; on an empty table back() is undefined.
void BuiltinTable::restrictLast(BuiltinUse use)
{
    m_functions.back().use = use;
}

void BuiltinTable::add(const char *name, int minArgs, int maxArgs, BuiltinFn fn, NullRule nullRule, int nullArg)
{
    m_functions.push_back({foldName(toU16(name)), minArgs, maxArgs, fn, nullRule, uint8_t(nullArg)});
}

void BuiltinTable::addMath(const char *name, BuiltinFn fn, double (*onNumber)(double))
{
    add(name, 1, 1, fn, NullRule::NullOut);
    m_functions.back().onNumber = onNumber;
}

void BuiltinTable::addConstant(const char *name, Variant value)
{
    m_constants.push_back({foldName(toU16(name)), std::move(value)});
}

void BuiltinTable::sort()
{
    std::sort(m_functions.begin(), m_functions.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    std::sort(m_constants.begin(), m_constants.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
}

const BuiltinFunction *BuiltinTable::function(const std::u16string &folded) const
{
    // lower_bound gives the first entry not less than the name, so a missing name lands on its
    // successor or the end; the equality test below rejects both.
    auto it = std::lower_bound(m_functions.begin(), m_functions.end(), folded,
                               [](const BuiltinFunction &f, const std::u16string &n) { return f.name < n; });
    return it != m_functions.end() && it->name == folded ? &*it : nullptr;
}

const Variant *BuiltinTable::constant(const std::u16string &folded) const
{
    auto it = std::lower_bound(m_constants.begin(), m_constants.end(), folded,
                               [](const BuiltinConstant &c, const std::u16string &n) { return c.name < n; });
    return it != m_constants.end() && it->name == folded ? &it->value : nullptr;
}

const BuiltinTable &BuiltinTable::instance()
{
    static const BuiltinTable table = [] {
        BuiltinTable t;
        registerTypeBuiltins(t);
        registerConversionBuiltins(t);
        registerStringBuiltins(t);
        registerByteBuiltins(t);
        registerMathBuiltins(t);
        registerArrayBuiltins(t);
        registerScriptBuiltins(t);
        registerDateBuiltins(t);
        registerLocaleBuiltins(t);
        registerFormatBuiltins(t);
        registerConstants(t);
        // Must follow the last registration: an entry appended after it could be missed by the
        // lookups.
        t.sort();
        return t;
    }();
    return table;
}

} // namespace vbs
