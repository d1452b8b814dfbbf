// GetLocale and SetLocale.
//
// The locale is a Windows locale identifier (LCID); 1033 is English (United
// States). SetLocale takes an LCID or a locale name ("de-DE", case does not
// matter), 0 or "" for the default, and returns the locale it replaces; an
// unknown identifier or name is error 5. The choice decides how numbers,
// money and dates are written and read (support/localefacts.h keeps the facts
// of each locale that has them; the others write and read as English (United
// States)). The setting belongs to the engine that runs the script (each
// window's engine has its own), and Reset restores the default.

#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"

namespace vbs {

namespace {

constexpr int32_t defaultLocale = EngineState::defaultLocale;

bool getLocale(Interpreter &vm, std::span<Variant>, Variant &out)
{
    out = Variant::longValue(vm.state().locale);
    return true;
}

bool setLocale(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t id = 0;
    if (hasArg(args, 0)) {
        const Variant &v = args[0].deref();
        if (v.isNull())
            return vm.raise(err::InvalidNull);
        if (v.isString()) {
            std::u16string_view s = v.str();
            id = s.empty() ? 0 : localeIdOfName(s);
            // A number written as text ("1031") is an identifier too.
            if (id < 0 && (!isNumericValue(vm, v) || !toLong(vm, v, id)))
                return vm.raise(err::InvalidCall);
        } else if (!toLong(vm, v, id)) {
            return false;
        }
    }
    if (id == 0)
        id = defaultLocale;
    // An identifier no locale has: Windows' "Object doesn't support current locale setting".
    if (!isKnownLocale(id))
        return vm.raise(err::LocaleNotSupported);
    out = Variant::longValue(vm.state().locale);
    vm.state().locale = id;
    vm.state().localeFacts = &localeFacts(id);
    return true;
}

} // namespace

void registerLocaleBuiltins(BuiltinTable &t)
{
    t.add("GetLocale", 0, 0, getLocale);
    t.add("SetLocale", 0, 1, setLocale);
}

} // namespace vbs
