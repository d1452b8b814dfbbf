// GetLocale and SetLocale.
//
// The locale is a Windows locale identifier (LCID); 1033 is English (United
// States). SetLocale takes an LCID or a locale name ("de-DE", case does not
// matter), 0 or "" for the default, and returns the locale it replaces; an
// unknown identifier or name is error 5. Only English (United States) text forms
// exist in this engine: the choice is remembered and reported by GetLocale, but
// numbers, dates and currency are formatted the English (United States) way
// whatever it is. The setting belongs to the engine that runs the script (each
// window's engine has its own), and Reset restores the default.

#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"

#include <iterator>

namespace vbs {

namespace {

constexpr int32_t defaultLocale = EngineState::defaultLocale;

struct Locale {
    int32_t id;
    const char16_t *name; // lower case
};

// The locales scripts commonly name.
constexpr Locale knownLocales[] = {
    {1025, u"ar-sa"}, {1026, u"bg-bg"}, {1027, u"ca-es"}, {1028, u"zh-tw"}, {1029, u"cs-cz"},
    {1030, u"da-dk"}, {1031, u"de-de"}, {1032, u"el-gr"}, {1033, u"en-us"}, {1035, u"fi-fi"},
    {1036, u"fr-fr"}, {1037, u"he-il"}, {1038, u"hu-hu"}, {1039, u"is-is"}, {1040, u"it-it"},
    {1041, u"ja-jp"}, {1042, u"ko-kr"}, {1043, u"nl-nl"}, {1044, u"nb-no"}, {1045, u"pl-pl"},
    {1046, u"pt-br"}, {1048, u"ro-ro"}, {1049, u"ru-ru"}, {1050, u"hr-hr"}, {1051, u"sk-sk"},
    {1053, u"sv-se"}, {1054, u"th-th"}, {1055, u"tr-tr"}, {1057, u"id-id"}, {1058, u"uk-ua"},
    {1060, u"sl-si"}, {1061, u"et-ee"}, {1062, u"lv-lv"}, {1063, u"lt-lt"}, {1066, u"vi-vn"},
    {2052, u"zh-cn"}, {2055, u"de-ch"}, {2057, u"en-gb"}, {2058, u"es-mx"}, {2060, u"fr-be"},
    {2064, u"it-ch"}, {2067, u"nl-be"}, {2070, u"pt-pt"}, {3079, u"de-at"}, {3081, u"en-au"},
    {3082, u"es-es"}, {3084, u"fr-ca"}, {4105, u"en-ca"}, {4108, u"fr-ch"}, {5129, u"en-nz"},
    {6153, u"en-ie"}, {7177, u"en-za"}, {16393, u"en-in"},
};

bool knownId(int32_t id)
{
    for (const Locale &l : knownLocales)
        if (l.id == id)
            return true;
    return false;
}

int32_t idOfName(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t &c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char16_t(c + 32);
        else if (c == '_')
            c = '-';
    }
    for (const Locale &l : knownLocales)
        if (folded == l.name)
            return l.id;
    return -1;
}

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
            id = s.empty() ? 0 : idOfName(s);
            // A number written as text ("1031") is an identifier too.
            if (id < 0 && (!isNumericValue(v) || !toLong(vm, v, id)))
                return vm.raise(err::InvalidCall);
        } else if (!toLong(vm, v, id)) {
            return false;
        }
    }
    if (id == 0)
        id = defaultLocale;
    if (!knownId(id))
        return vm.raise(err::InvalidCall);
    out = Variant::longValue(vm.state().locale);
    vm.state().locale = id;
    return true;
}

} // namespace

void registerLocaleBuiltins(BuiltinTable &t)
{
    t.add("GetLocale", 0, 0, getLocale);
    t.add("SetLocale", 0, 1, setLocale);
}

} // namespace vbs
