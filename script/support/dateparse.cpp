// Date text as CDate and IsDate read it. The text is cut into numbers, words
// and separators; a number followed by ":" (or by AM/PM) starts the time, and
// whatever numbers and month name remain form the date. The locale's order
// (month/day/year in English (US), day/month/year in the others) is tried
// first, then the other one when that is not a valid date, and a leading
// number of three or more digits (or above 31) means year/month/day. A date
// without a year takes the current one. Month and weekday names may be the
// locale's (full or abbreviated, any case) or English.

#include "script/support/datetime.h"

#include <string>
#include <utility>
#include <vector>

namespace vbs {

namespace {

struct Token {
    enum class Kind { Number, Word, Separator } kind = Kind::Number;
    long long number = 0;
    int digits = 0;
    char separator = 0;
    std::u16string word; // folded to lower case
};

// Letters of the languages in the locale table: Latin-1 and Cyrillic.
bool isLetter(char16_t c)
{
    return ((c | 0x20) >= u'a' && (c | 0x20) <= u'z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7)
           || (c >= 0x400 && c <= 0x4FF);
}

char16_t foldLetter(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 0x50);
    return c;
}

// A name as words are compared: folded, without an abbreviation point.
std::u16string foldName(std::u16string_view name)
{
    std::u16string out;
    for (char16_t c : name)
        if (c != u'.')
            out.push_back(foldLetter(c));
    return out;
}

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0;
}

bool tokenize(std::u16string_view text, std::vector<Token> &tokens)
{
    size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (isSpace(c)) {
            ++i;
        } else if (c >= u'0' && c <= u'9') {
            Token t;
            t.kind = Token::Kind::Number;
            while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
                if (t.digits < 12)
                    t.number = t.number * 10 + (text[i] - u'0');
                ++t.digits;
                ++i;
            }
            tokens.push_back(std::move(t));
        } else if (isLetter(c)) {
            Token t;
            t.kind = Token::Kind::Word;
            while (i < text.size() && isLetter(text[i])) {
                t.word.push_back(foldLetter(text[i]));
                ++i;
            }
            // "Jan.", "Sept." and "janv." may carry an abbreviation point, and
            // so may a one-letter word ("г." after a Russian year).
            if (i < text.size() && text[i] == u'.' && (t.word.size() >= 3 || t.word.size() == 1))
                ++i;
            tokens.push_back(std::move(t));
        } else if (c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u':') {
            Token t;
            t.kind = Token::Kind::Separator;
            t.separator = static_cast<char>(c);
            tokens.push_back(std::move(t));
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// 1..12 for a month name or its abbreviation, 0 otherwise: the locale's
// names (either form of a declined month), then English ones.
int monthOfWord(const std::u16string &word, const LocaleFacts &locale)
{
    for (int m = 0; m < 12; ++m) {
        if (word == foldName(locale.months[m]) || word == foldName(locale.shortMonths[m])
            || (!locale.monthsAfterDay[m].empty() && word == foldName(locale.monthsAfterDay[m])))
            return m + 1;
    }
    const LocaleFacts &english = usEnglish();
    if (word == u"sept")
        return 9;
    for (int m = 0; m < 12; ++m) {
        const std::u16string name = foldName(english.months[m]);
        if (word == name || (word.size() == 3 && name.substr(0, 3) == word))
            return m + 1;
    }
    return 0;
}

bool isWeekdayWord(const std::u16string &word, const LocaleFacts &locale)
{
    for (int d = 0; d < 7; ++d) {
        if (word == foldName(locale.days[d]) || word == foldName(locale.shortDays[d]))
            return true;
    }
    const LocaleFacts &english = usEnglish();
    for (int d = 0; d < 7; ++d) {
        const std::u16string name = foldName(english.days[d]);
        if (word == name || (word.size() == 3 && name.substr(0, 3) == word))
            return true;
    }
    return word == u"tues" || word == u"thur" || word == u"thurs";
}

// Whether a word is literal text of the locale's long date ("г." after a
// Russian year), which reading the date passes over.
bool isDateLiteralWord(const std::u16string &word, const LocaleFacts &locale)
{
    const std::u16string_view picture = locale.longDate;
    for (size_t open = picture.find(u'\''); open != std::u16string_view::npos;) {
        const size_t close = picture.find(u'\'', open + 1);
        if (close == std::u16string_view::npos)
            break;
        if (foldName(picture.substr(open + 1, close - open - 1)) == word)
            return true;
        open = picture.find(u'\'', close + 1);
    }
    return false;
}

// 1 for AM, 2 for PM, 0 for any other word.
int meridiemOfWord(const std::u16string &word, const LocaleFacts &locale)
{
    if (word == u"am" || (!locale.am.empty() && word == foldName(locale.am)))
        return 1;
    if (word == u"pm" || (!locale.pm.empty() && word == foldName(locale.pm)))
        return 2;
    return 0;
}

bool isWord(const std::vector<Token> &tokens, size_t i)
{
    return i < tokens.size() && tokens[i].kind == Token::Kind::Word;
}

bool isSeparator(const std::vector<Token> &tokens, size_t i, char separator)
{
    return i < tokens.size() && tokens[i].kind == Token::Kind::Separator
           && tokens[i].separator == separator;
}

bool isNumber(const std::vector<Token> &tokens, size_t i)
{
    return i < tokens.size() && tokens[i].kind == Token::Kind::Number;
}

// Reads "h[:mm[:ss[.fff]]] [AM|PM]" or "h AM|PM" starting at tokens[i] and
// marks the tokens it used.
bool readTime(const std::vector<Token> &tokens, size_t i, const LocaleFacts &locale,
              std::vector<bool> &used, double &seconds)
{
    long long parts[3] = {tokens[i].number, 0, 0};
    int count = 1;
    used[i] = true;
    size_t j = i + 1;
    while (count < 3 && isSeparator(tokens, j, ':') && isNumber(tokens, j + 1)) {
        used[j] = used[j + 1] = true;
        parts[count++] = tokens[j + 1].number;
        j += 2;
    }
    double fraction = 0;
    if (count == 3 && isSeparator(tokens, j, '.') && isNumber(tokens, j + 1)) {
        used[j] = used[j + 1] = true;
        fraction = static_cast<double>(tokens[j + 1].number);
        for (int d = 0; d < tokens[j + 1].digits && d < 12; ++d)
            fraction /= 10;
        j += 2;
    }
    int meridiem = 0;
    if (isWord(tokens, j)) {
        meridiem = meridiemOfWord(tokens[j].word, locale);
        if (meridiem != 0)
            used[j] = true;
    }
    if (count == 1 && meridiem == 0)
        return false;

    long long hour = parts[0];
    // An hour past 12 is already a 24-hour time: "16:05 PM" is 16:05.
    if (meridiem != 0 && hour <= 12) {
        if (hour == 12)
            hour = 0;
        if (meridiem == 2)
            hour += 12;
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    seconds = static_cast<double>(hour * 3600 + parts[1] * 60 + parts[2]) + fraction;
    return true;
}

long long windowYear(long long year, int digits)
{
    if (digits <= 2)
        return year < 30 ? year + 2000 : year + 1900;
    return year;
}

bool validDate(long long year, long long month, long long day)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    double serial;
    if (!dateSerial(static_cast<int>(year), static_cast<int>(month), 1, serial))
        return false;
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > days[month - 1])
        return false;
    if (month == 2 && day == 29)
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return true;
}

int currentYear()
{
    return toCivil(currentDateTime()).year;
}

bool looksLikeYear(const Token &t)
{
    return t.digits >= 3 || t.number > 31;
}

struct CivilDate {
    long long year = 0, month = 0, day = 0;
};

// Two numbers as month and day in the locale's order (`first` is the month
// when the month comes first), or the other way round when that is no valid
// date.
bool eitherOrder(long long year, long long first, long long second, LocaleFacts::DayOrder order,
                 CivilDate &date)
{
    if (order == LocaleFacts::DayOrder::DayFirst)
        std::swap(first, second);
    date = {year, first, second};
    if (validDate(date.year, date.month, date.day))
        return true;
    date = {year, second, first};
    return validDate(date.year, date.month, date.day);
}

long long yearOf(const Token &t)
{
    return windowYear(t.number, t.digits);
}

// Settles year, month and day from the date's numbers and optional month name.
bool resolveDate(const std::vector<const Token *> &numbers, int namedMonth,
                 LocaleFacts::DayOrder order, CivilDate &date)
{
    const size_t n = numbers.size();
    if (namedMonth != 0) {
        // "January 2, 2003", "2 January 2003", "2003 January 2", "January 2003".
        date.month = namedMonth;
        if (n == 1 && looksLikeYear(*numbers[0])) {
            date.year = yearOf(*numbers[0]);
            date.day = 1;
        } else if (n == 1) {
            date.year = currentYear();
            date.day = numbers[0]->number;
        } else if (n == 2 && looksLikeYear(*numbers[0])) {
            date.year = yearOf(*numbers[0]);
            date.day = numbers[1]->number;
        } else if (n == 2) {
            date.day = numbers[0]->number;
            date.year = yearOf(*numbers[1]);
        } else {
            return false;
        }
        return validDate(date.year, date.month, date.day);
    }

    if (n == 2) {
        const Token &a = *numbers[0];
        const Token &b = *numbers[1];
        // A year with a month means the first of that month.
        if (looksLikeYear(a) || looksLikeYear(b)) {
            const bool yearFirst = looksLikeYear(a);
            date = {yearOf(yearFirst ? a : b), (yearFirst ? b : a).number, 1};
            return validDate(date.year, date.month, date.day);
        }
        return eitherOrder(currentYear(), a.number, b.number, order, date);
    }
    if (n == 3) {
        const Token &a = *numbers[0];
        const Token &b = *numbers[1];
        const Token &c = *numbers[2];
        // A year first is always followed by month and day ("2003-01-02").
        if (looksLikeYear(a))
            return eitherOrder(yearOf(a), b.number, c.number, LocaleFacts::DayOrder::MonthFirst, date);
        return eitherOrder(yearOf(c), a.number, b.number, order, date);
    }
    return false;
}

} // namespace

bool parseDate(std::u16string_view text, double &out, const LocaleFacts &locale)
{
    std::vector<Token> tokens;
    if (!tokenize(text, tokens) || tokens.empty())
        return false;
    std::vector<bool> used(tokens.size(), false);

    // The time: the first number followed by ":" or by AM/PM.
    bool hasTime = false;
    double seconds = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!isNumber(tokens, i))
            continue;
        const bool colon = isSeparator(tokens, i + 1, ':');
        const bool meridiem = isWord(tokens, i + 1) && meridiemOfWord(tokens[i + 1].word, locale) != 0;
        if (colon || meridiem) {
            if (!readTime(tokens, i, locale, used, seconds))
                return false;
            hasTime = true;
            break;
        }
    }

    // The date: remaining numbers, at most one month name, ignorable weekday
    // names, and separators between them.
    std::vector<const Token *> numbers;
    int namedMonth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (used[i])
            continue;
        const Token &t = tokens[i];
        switch (t.kind) {
        case Token::Kind::Number:
            numbers.push_back(&t);
            break;
        case Token::Kind::Word: {
            const int month = monthOfWord(t.word, locale);
            if (month != 0) {
                if (namedMonth != 0)
                    return false;
                namedMonth = month;
            } else if (!isWeekdayWord(t.word, locale) && !isDateLiteralWord(t.word, locale)) {
                return false;
            }
            break;
        }
        case Token::Kind::Separator:
            if (t.separator == ':')
                return false;
            // A point parts a date only where the locale writes dates so
            // ("15.03.2026" in Germany); under en-US it is no date.
            if (t.separator == '.' && locale.shortDate.find(u'.') == std::u16string_view::npos)
                return false;
            break;
        }
    }

    const bool hasDate = !numbers.empty() || namedMonth != 0;
    if (!hasDate)
        return hasTime && (out = makeDate(0, seconds), true);

    CivilDate date;
    if (!resolveDate(numbers, namedMonth, locale.dayOrder, date))
        return false;
    out = makeDate(dayNumber(date.year, static_cast<int>(date.month), static_cast<int>(date.day)),
                   seconds);
    return true;
}

} // namespace vbs
