// The locale table. Each row holds what Windows 10's regional settings give
// for that locale; names are Windows' own spellings (German abbreviates March
// "Mrz", French abbreviations keep their point, Russian writes a month after a
// day number in the genitive).

#include "script/support/localefacts.h"

#include <string>

namespace vbs {

namespace {

using S = LocaleFacts::Symbol;
using N = LocaleFacts::Negative;
using O = LocaleFacts::DayOrder;

constexpr std::array<std::u16string_view, 12> kEnglishMonths = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr std::array<std::u16string_view, 12> kEnglishShortMonths = {
    u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
constexpr std::array<std::u16string_view, 7> kEnglishDays = {
    u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
constexpr std::array<std::u16string_view, 7> kEnglishShortDays = {
    u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};

const LocaleFacts kLocales[] = {
    {1033, u'.', u',', u"$", S::Before, N::Parentheses, O::MonthFirst, 1,
     u"M/d/yyyy", u"dddd, MMMM d, yyyy", u"h:mm:ss tt", u"AM", u"PM",
     kEnglishMonths, {}, kEnglishShortMonths, kEnglishDays, kEnglishShortDays},
    {2057, u'.', u',', u"\u00A3", S::Before, N::Minus, O::DayFirst, 2,
     u"dd/MM/yyyy", u"dd MMMM yyyy", u"HH:mm:ss", u"AM", u"PM",
     kEnglishMonths, {}, kEnglishShortMonths, kEnglishDays, kEnglishShortDays},
    {1031, u',', u'.', u"\u20AC", S::AfterSpaced, N::Minus, O::DayFirst, 2,
     u"dd.MM.yyyy", u"dddd, d. MMMM yyyy", u"HH:mm:ss", u"", u"",
     {u"Januar", u"Februar", u"M\u00E4rz", u"April", u"Mai", u"Juni", u"Juli", u"August",
      u"September", u"Oktober", u"November", u"Dezember"},
     {},
     {u"Jan", u"Feb", u"Mrz", u"Apr", u"Mai", u"Jun", u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"},
     {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"},
     {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"}},
    {1036, u',', u'\u00A0', u"\u20AC", S::AfterSpaced, N::Minus, O::DayFirst, 2,
     u"dd/MM/yyyy", u"dddd d MMMM yyyy", u"HH:mm:ss", u"", u"",
     {u"janvier", u"f\u00E9vrier", u"mars", u"avril", u"mai", u"juin", u"juillet", u"ao\u00FBt",
      u"septembre", u"octobre", u"novembre", u"d\u00E9cembre"},
     {},
     {u"janv.", u"f\u00E9vr.", u"mars", u"avr.", u"mai", u"juin", u"juil.", u"ao\u00FBt", u"sept.",
      u"oct.", u"nov.", u"d\u00E9c."},
     {u"dimanche", u"lundi", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi"},
     {u"dim.", u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam."}},
    {1049, u',', u'\u00A0', u"\u20BD", S::AfterSpaced, N::Minus, O::DayFirst, 2,
     u"dd.MM.yyyy", u"d MMMM yyyy '\u0433.'", u"H:mm:ss", u"", u"",
     {u"\u044F\u043D\u0432\u0430\u0440\u044C", u"\u0444\u0435\u0432\u0440\u0430\u043B\u044C",
      u"\u043C\u0430\u0440\u0442", u"\u0430\u043F\u0440\u0435\u043B\u044C", u"\u043C\u0430\u0439",
      u"\u0438\u044E\u043D\u044C", u"\u0438\u044E\u043B\u044C", u"\u0430\u0432\u0433\u0443\u0441\u0442",
      u"\u0441\u0435\u043D\u0442\u044F\u0431\u0440\u044C", u"\u043E\u043A\u0442\u044F\u0431\u0440\u044C",
      u"\u043D\u043E\u044F\u0431\u0440\u044C", u"\u0434\u0435\u043A\u0430\u0431\u0440\u044C"},
     {u"\u044F\u043D\u0432\u0430\u0440\u044F", u"\u0444\u0435\u0432\u0440\u0430\u043B\u044F",
      u"\u043C\u0430\u0440\u0442\u0430", u"\u0430\u043F\u0440\u0435\u043B\u044F", u"\u043C\u0430\u044F",
      u"\u0438\u044E\u043D\u044F", u"\u0438\u044E\u043B\u044F", u"\u0430\u0432\u0433\u0443\u0441\u0442\u0430",
      u"\u0441\u0435\u043D\u0442\u044F\u0431\u0440\u044F", u"\u043E\u043A\u0442\u044F\u0431\u0440\u044F",
      u"\u043D\u043E\u044F\u0431\u0440\u044F", u"\u0434\u0435\u043A\u0430\u0431\u0440\u044F"},
     {u"\u044F\u043D\u0432", u"\u0444\u0435\u0432", u"\u043C\u0430\u0440", u"\u0430\u043F\u0440",
      u"\u043C\u0430\u0439", u"\u0438\u044E\u043D", u"\u0438\u044E\u043B", u"\u0430\u0432\u0433",
      u"\u0441\u0435\u043D", u"\u043E\u043A\u0442", u"\u043D\u043E\u044F", u"\u0434\u0435\u043A"},
     {u"\u0432\u043E\u0441\u043A\u0440\u0435\u0441\u0435\u043D\u044C\u0435",
      u"\u043F\u043E\u043D\u0435\u0434\u0435\u043B\u044C\u043D\u0438\u043A",
      u"\u0432\u0442\u043E\u0440\u043D\u0438\u043A", u"\u0441\u0440\u0435\u0434\u0430",
      u"\u0447\u0435\u0442\u0432\u0435\u0440\u0433", u"\u043F\u044F\u0442\u043D\u0438\u0446\u0430",
      u"\u0441\u0443\u0431\u0431\u043E\u0442\u0430"},
     {u"\u0412\u0441", u"\u041F\u043D", u"\u0412\u0442", u"\u0421\u0440", u"\u0427\u0442",
      u"\u041F\u0442", u"\u0421\u0431"}},
};

struct LocaleName {
    int32_t id;
    const char16_t *name; // lower case
};

// The locales scripts commonly name. SetLocale accepts each; only those with a
// row in kLocales change how text is written.
constexpr LocaleName kLocaleNames[] = {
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

} // namespace

const LocaleFacts &usEnglish()
{
    return kLocales[0];
}

const LocaleFacts &localeFacts(int32_t id)
{
    for (const LocaleFacts &facts : kLocales)
        if (facts.id == id)
            return facts;
    return kLocales[0];
}

int32_t localeIdOfName(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t &c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        else if (c == u'_')
            c = u'-';
    }
    for (const LocaleName &l : kLocaleNames)
        if (folded == l.name)
            return l.id;
    return -1;
}

bool isKnownLocale(int32_t id)
{
    for (const LocaleName &l : kLocaleNames)
        if (l.id == id)
            return true;
    return false;
}

} // namespace vbs
