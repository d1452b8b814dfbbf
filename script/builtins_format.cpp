// FormatNumber, FormatCurrency and FormatPercent, in the script's locale.

#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "script/support/numbertext.h"

namespace vbs {

namespace {

using Formatter = std::u16string (*)(const Amount &, const FormatOptions &, const LocaleFacts &);

bool formatWith(Interpreter &vm, std::span<Variant> args, Variant &out, Formatter f)
{
    const Variant &value = args[0].deref();
    if (value.isNull())
        return vm.raise(err::TypeMismatch);
    // A Currency keeps its exact digits; everything else is read as a Double.
    Amount amount(0);
    if (value.tag() == Tag::Currency) {
        amount = Amount::currency(value.asCurrency());
    } else if (!toDouble(vm, value, amount.value)) {
        return false;
    }
    int32_t opts[4] = {-1, -2, -2, -2};
    for (size_t i = 1; i < 5; ++i) {
        if (!hasArg(args, i))
            continue;
        if (!toLong(vm, args[i], opts[i - 1]))
            return false;
    }
    if (opts[0] < -1 || opts[0] > 99)
        return vm.raise(err::InvalidCall);
    out = Variant::string(f(amount, {opts[0], opts[1], opts[2], opts[3]}, scriptLocale(vm)));
    return true;
}

bool formatNumberFn(Interpreter &vm, std::span<Variant> args, Variant &out) { return formatWith(vm, args, out, formatNumber); }
bool formatCurrencyFn(Interpreter &vm, std::span<Variant> args, Variant &out) { return formatWith(vm, args, out, formatCurrency); }
bool formatPercentFn(Interpreter &vm, std::span<Variant> args, Variant &out) { return formatWith(vm, args, out, formatPercent); }

} // namespace

void registerFormatBuiltins(BuiltinTable &t)
{
    t.add("FormatNumber", 1, 5, formatNumberFn);
    t.add("FormatCurrency", 1, 5, formatCurrencyFn);
    t.add("FormatPercent", 1, 5, formatPercentFn);
}

} // namespace vbs
