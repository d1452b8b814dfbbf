#include "patterntranslator.h"

#include <cstdint>
#include <optional>

namespace vbs {

namespace {

// PCRE2 refuses repeat counts above this; larger upper bounds become unbounded,
// which matches the same strings for any subject a script can hold in practice.
constexpr uint64_t kMaxRepeat = 65535;

// Groups nested deeper than this are refused rather than risk the stack.
constexpr int kMaxDepth = 200;

// The shorthand classes, as ranges a PCRE2 class can hold. The negated forms are
// spelt as explicit complements because PCRE2's \D, \W and \S follow Unicode
// once caseless matching is on, while VBScript's are ASCII.
constexpr std::u16string_view kDigitRanges = u"0-9";
constexpr std::u16string_view kNotDigitRanges = u"\\x{0}-\\x{2F}\\x{3A}-\\x{FFFF}";
constexpr std::u16string_view kWordRanges = u"0-9A-Za-z_";
constexpr std::u16string_view kNotWordRanges = u"\\x{0}-\\x{2F}\\x{3A}-\\x{40}\\x{5B}-\\x{5E}\\x{60}\\x{7B}-\\x{FFFF}";
constexpr std::u16string_view kSpaceRanges = u"\\x{9}-\\x{D}\\x{20}";
constexpr std::u16string_view kNotSpaceRanges = u"\\x{0}-\\x{8}\\x{E}-\\x{1F}\\x{21}-\\x{FFFF}";

constexpr std::u16string_view kWordClass = u"[0-9A-Za-z_]";
constexpr std::u16string_view kNotWordClass = u"[^0-9A-Za-z_]";

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isOctal(char16_t c) { return c >= u'0' && c <= u'7'; }
bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiAlnum(char16_t c) { return isDigit(c) || isAsciiLetter(c); }

int hexValue(char16_t c)
{
    if (isDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// One member of a class: a single code unit, or one of the shorthand sets.
struct ClassAtom {
    char16_t unit = 0;
    std::u16string_view ranges; // non-empty for \d \D \w \W \s \S
};

struct BraceQuantifier {
    uint64_t min = 0;
    std::optional<uint64_t> max; // empty: no upper bound
    size_t length = 0;           // source units, braces included
};

class Translator {
public:
    Translator(std::u16string_view source, bool ignoreCase, bool multiline)
        : m_src(source), m_ignoreCase(ignoreCase), m_multiline(multiline)
    {
        m_out.reserve(source.size() * 2 + 8);
    }

    std::variant<TranslatedPattern, RegexError> run()
    {
        if (!disjunction())
            return makeRegexError(m_error);
        if (!atEnd()) // only a stray ')' stops the top level early
            return makeRegexError(regex_errors::SyntaxError);
        return TranslatedPattern{std::move(m_out), m_groups, std::move(m_repeatEnds)};
    }

private:
    bool atEnd() const { return m_pos >= m_src.size(); }
    char16_t peek(size_t ahead = 0) const { return m_pos + ahead < m_src.size() ? m_src[m_pos + ahead] : u'\0'; }
    bool has(size_t ahead) const { return m_pos + ahead < m_src.size(); }

    bool fail(int number)
    {
        m_error = number;
        return false;
    }

    // A literal code unit, spelt so that PCRE2 reads it as exactly that unit in
    // and out of classes.
    void emitUnit(char16_t c)
    {
        if (isAsciiAlnum(c)) {
            m_out.push_back(c);
            return;
        }
        static constexpr char16_t digits[] = u"0123456789ABCDEF";
        m_out += u"\\x{";
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const int nibble = (c >> shift) & 0xF;
            if (nibble != 0 || started || shift == 0) {
                m_out.push_back(digits[nibble]);
                started = true;
            }
        }
        m_out.push_back(u'}');
    }

    // Disjunction: Alternative ( '|' Alternative )*
    bool disjunction()
    {
        for (;;) {
            while (!atEnd() && peek() != u'|' && peek() != u')') {
                if (!term())
                    return false;
            }
            if (atEnd() || peek() != u'|')
                return true;
            m_out.push_back(u'|');
            ++m_pos;
        }
    }

    // {n}, {n,} or {n,m} at the current position, without consuming it.
    std::optional<BraceQuantifier> braceQuantifierAt() const
    {
        size_t i = m_pos;
        if (i >= m_src.size() || m_src[i] != u'{')
            return std::nullopt;
        ++i;
        const auto number = [&](uint64_t &value) {
            const size_t first = i;
            value = 0;
            while (i < m_src.size() && isDigit(m_src[i])) {
                if (value <= 0xFFFFFFFFull)
                    value = value * 10 + (m_src[i] - u'0');
                ++i;
            }
            return i > first;
        };
        BraceQuantifier q;
        if (!number(q.min))
            return std::nullopt;
        if (i < m_src.size() && m_src[i] == u',') {
            ++i;
            uint64_t max = 0;
            if (number(max))
                q.max = max;
        } else {
            q.max = q.min;
        }
        if (i >= m_src.size() || m_src[i] != u'}')
            return std::nullopt;
        q.length = i + 1 - m_pos;
        return q;
    }

    bool quantifierAhead() const
    {
        const char16_t c = peek();
        if (atEnd())
            return false;
        return c == u'*' || c == u'+' || c == u'?' || braceQuantifierAt().has_value();
    }

    // Term: an assertion, or an atom with an optional quantifier.
    bool term()
    {
        const char16_t c = peek();
        switch (c) {
        case u'^':
            ++m_pos;
            // Without Multiline, `^` is the subject's start only, which is PCRE2's
            // plain `^`. With it, also after CR or LF.
            m_out += m_multiline ? u"(?<![^\\n\\r])" : u"^";
            return assertionEnd();
        case u'$':
            ++m_pos;
            // `$` never matches before a final newline, unlike Perl's.
            m_out += m_multiline ? u"(?![^\\n\\r])" : u"\\z";
            return assertionEnd();
        case u'\\':
            if (peek(1) == u'b' || peek(1) == u'B') {
                emitWordBoundary(peek(1) == u'b');
                m_pos += 2;
                return assertionEnd();
            }
            if (!atomEscape())
                return false;
            return quantifier();
        case u'(':
            if (!group())
                return false;
            return quantifier();
        case u'[':
            if (!characterClass())
                return false;
            return quantifier();
        case u'.':
            ++m_pos;
            m_out += u"[^\\n]"; // any unit but a line feed
            return quantifier();
        case u'*':
        case u'+':
        case u'?':
            return fail(regex_errors::UnexpectedQuantifier);
        case u'{':
            if (braceQuantifierAt())
                return fail(regex_errors::UnexpectedQuantifier);
            ++m_pos; // a brace that opens no quantifier is itself
            emitUnit(c);
            return quantifier();
        default:
            ++m_pos;
            emitUnit(c);
            return quantifier();
        }
    }

    // Assertions cannot be repeated.
    bool assertionEnd() { return quantifierAhead() ? fail(regex_errors::UnexpectedQuantifier) : true; }

    void emitWordBoundary(bool boundary)
    {
        // VBScript's word characters are ASCII; PCRE2's \b follows Unicode
        // when caseless matching turns its Unicode properties on.
        if (boundary)
            m_out += u"(?:(?<=[0-9A-Za-z_])(?![0-9A-Za-z_])|(?<![0-9A-Za-z_])(?=[0-9A-Za-z_]))";
        else
            m_out += u"(?:(?<=[0-9A-Za-z_])(?=[0-9A-Za-z_])|(?<![0-9A-Za-z_])(?![0-9A-Za-z_]))";
    }

    // Quantifier: * + ? {n} {n,} {n,m}, each optionally lazy with a trailing '?'.
    bool quantifier()
    {
        if (atEnd())
            return true;
        const char16_t c = peek();
        if (c == u'*' || c == u'+' || c == u'?') {
            m_out.push_back(c);
            ++m_pos;
        } else if (const auto q = braceQuantifierAt()) {
            if (q->max && *q->max < q->min)
                return fail(regex_errors::SyntaxError);
            if (q->min > kMaxRepeat)
                return fail(regex_errors::SyntaxError);
            m_out += u"{" + toText(q->min);
            if (!q->max)
                m_out += u",";
            else if (*q->max != q->min)
                m_out += *q->max > kMaxRepeat ? u"," : u"," + toText(*q->max);
            m_out += u"}";
            m_pos += q->length;
        } else {
            return true;
        }
        if (peek() == u'?' && !atEnd()) {
            m_out.push_back(u'?');
            ++m_pos;
        }
        m_repeatEnds.push_back(m_out.size());
        return quantifierAhead() ? fail(regex_errors::UnexpectedQuantifier) : true;
    }

    static std::u16string toText(uint64_t value)
    {
        std::u16string text;
        do {
            text.insert(text.begin(), char16_t(u'0' + value % 10));
            value /= 10;
        } while (value);
        return text;
    }

    bool group()
    {
        ++m_pos; // '('
        if (peek() == u'?' && has(1)) {
            const char16_t kind = peek(1);
            if (kind != u':' && kind != u'=' && kind != u'!')
                return fail(regex_errors::SyntaxError);
            m_out += u"(?";
            m_out.push_back(kind);
            m_pos += 2;
        } else if (peek() == u'?') {
            return fail(regex_errors::SyntaxError);
        } else {
            ++m_groups;
            m_out.push_back(u'(');
        }
        if (++m_depth > kMaxDepth)
            return fail(regex_errors::SyntaxError);
        if (!disjunction())
            return false;
        --m_depth;
        if (atEnd())
            return fail(regex_errors::ExpectedParen);
        ++m_pos; // ')'
        m_out.push_back(u')');
        return true;
    }

    void emitShorthand(char16_t letter)
    {
        const bool word = letter == u'w' || letter == u'W';
        if (word && m_ignoreCase)
            m_out += u"(?-i:"; // keep the Kelvin sign and long s out of \w
        switch (letter) {
        case u'd': m_out += u"[0-9]"; break;
        case u'D': m_out += u"[^0-9]"; break;
        case u's': m_out += u"[" + std::u16string(kSpaceRanges) + u"]"; break;
        case u'S': m_out += u"[^" + std::u16string(kSpaceRanges) + u"]"; break;
        case u'w': m_out += kWordClass; break;
        case u'W': m_out += kNotWordClass; break;
        }
        if (word && m_ignoreCase)
            m_out.push_back(u')');
    }

    static std::optional<char16_t> controlEscape(char16_t letter)
    {
        switch (letter) {
        case u'f': return u'\f';
        case u'n': return u'\n';
        case u'r': return u'\r';
        case u't': return u'\t';
        case u'v': return u'\v';
        }
        return std::nullopt;
    }

    // \xHH or \uHHHH after the backslash and the letter; empty when the digits
    // are missing, in which case the letter stands for itself.
    std::optional<char16_t> hexEscape(size_t digits) const
    {
        int value = 0;
        for (size_t k = 0; k < digits; ++k) {
            const int d = has(2 + k) ? hexValue(peek(2 + k)) : -1;
            if (d < 0)
                return std::nullopt;
            value = value * 16 + d;
        }
        return char16_t(value);
    }

    // An escape outside a class (the backslash at m_pos).
    bool atomEscape()
    {
        if (!has(1))
            return fail(regex_errors::SyntaxError); // a pattern cannot end in a backslash
        const char16_t c = peek(1);
        switch (c) {
        case u'd': case u'D': case u's': case u'S': case u'w': case u'W':
            m_pos += 2;
            emitShorthand(c);
            return true;
        case u'c':
            if (has(2) && isAsciiLetter(peek(2))) {
                emitUnit(char16_t(peek(2) % 32));
                m_pos += 3;
            } else {
                emitUnit(u'\\'); // "\c" without a letter is a backslash, then "c"
                m_pos += 1;
            }
            return true;
        case u'x':
        case u'u': {
            const auto unit = hexEscape(c == u'x' ? 2 : 4);
            emitUnit(unit ? *unit : c);
            m_pos += unit ? (c == u'x' ? 4 : 6) : 2;
            return true;
        }
        default:
            break;
        }
        if (isDigit(c))
            return decimalEscape();
        m_pos += 2;
        emitUnit(controlEscape(c).value_or(c));
        return true;
    }

    // \n, \nm and \nml: a back-reference when that many groups precede it,
    // otherwise an octal escape (\0 is NUL); 8 and 9 that are no reference stand
    // for themselves.
    bool decimalEscape()
    {
        const char16_t d1 = peek(1);
        const int first = d1 - u'0';
        if (first != 0) {
            if (has(2) && isDigit(peek(2))) {
                const int both = first * 10 + (peek(2) - u'0');
                if (both <= m_groups) {
                    emitBackReference(both);
                    m_pos += 3;
                    return true;
                }
            }
            if (first <= m_groups) {
                emitBackReference(first);
                m_pos += 2;
                return true;
            }
        }
        if (!isOctal(d1)) {
            emitUnit(d1);
            m_pos += 2;
            return true;
        }
        m_pos += 2;
        emitUnit(octalTail(first));
        return true;
    }

    // Continue an octal value whose first digit has been read: at most three
    // digits in all, and a third only when the value stays within a byte.
    char16_t octalTail(int value)
    {
        if (!atEnd() && isOctal(peek())) {
            const int firstDigit = value;
            value = value * 8 + (peek() - u'0');
            ++m_pos;
            if (firstDigit <= 3 && !atEnd() && isOctal(peek())) {
                value = value * 8 + (peek() - u'0');
                ++m_pos;
            }
        }
        return char16_t(value);
    }

    void emitBackReference(int number)
    {
        // Braces keep a following literal digit out of the group number.
        m_out += u"\\g{" + toText(uint64_t(number)) + u"}";
    }

    // [ ... ] and [^ ... ]. `[]` matches nothing and `[^]` any unit, as in
    // JavaScript; a '-' next to a shorthand class is a literal hyphen.
    bool characterClass()
    {
        ++m_pos; // '['
        bool negated = false;
        if (peek() == u'^' && !atEnd()) {
            negated = true;
            ++m_pos;
        }
        if (!atEnd() && peek() == u']') {
            ++m_pos;
            m_out += negated ? u"[\\x{0}-\\x{FFFF}]" : u"(?!)";
            return true;
        }
        m_out.push_back(u'[');
        if (negated)
            m_out.push_back(u'^');
        for (;;) {
            if (atEnd())
                return fail(regex_errors::ExpectedBracket);
            if (peek() == u']') {
                ++m_pos;
                m_out.push_back(u']');
                return true;
            }
            ClassAtom low;
            if (!classAtom(low))
                return false;
            if (peek() == u'-' && has(1) && peek(1) != u']') {
                ++m_pos;
                ClassAtom high;
                if (!classAtom(high))
                    return false;
                if (!low.ranges.empty() || !high.ranges.empty()) {
                    emitClassAtom(low);
                    emitUnit(u'-');
                    emitClassAtom(high);
                } else if (high.unit < low.unit) {
                    return fail(regex_errors::InvalidRange);
                } else {
                    emitUnit(low.unit);
                    m_out.push_back(u'-');
                    emitUnit(high.unit);
                }
            } else {
                emitClassAtom(low);
            }
        }
    }

    void emitClassAtom(const ClassAtom &atom)
    {
        if (atom.ranges.empty())
            emitUnit(atom.unit);
        else
            m_out += atom.ranges;
    }

    bool classAtom(ClassAtom &atom)
    {
        if (atEnd())
            return fail(regex_errors::ExpectedBracket);
        if (peek() != u'\\') {
            atom.unit = peek();
            ++m_pos;
            return true;
        }
        if (!has(1))
            return fail(regex_errors::ExpectedBracket);
        const char16_t c = peek(1);
        switch (c) {
        case u'd': atom.ranges = kDigitRanges; break;
        case u'D': atom.ranges = kNotDigitRanges; break;
        case u'w': atom.ranges = kWordRanges; break;
        case u'W': atom.ranges = kNotWordRanges; break;
        case u's': atom.ranges = kSpaceRanges; break;
        case u'S': atom.ranges = kNotSpaceRanges; break;
        case u'b': atom.unit = u'\b'; break; // backspace inside a class
        case u'c':
            // Inside a class a digit or '_' may follow \c as well.
            if (has(2) && (isAsciiAlnum(peek(2)) || peek(2) == u'_')) {
                atom.unit = char16_t(peek(2) % 32);
                m_pos += 3;
            } else {
                atom.unit = u'\\';
                m_pos += 1;
            }
            return true;
        case u'x':
        case u'u': {
            const auto unit = hexEscape(c == u'x' ? 2 : 4);
            atom.unit = unit ? *unit : c;
            m_pos += unit ? (c == u'x' ? 4 : 6) : 2;
            return true;
        }
        default:
            if (isOctal(c)) {
                m_pos += 2;
                atom.unit = octalTail(c - u'0');
                return true;
            }
            atom.unit = controlEscape(c).value_or(c);
            break;
        }
        m_pos += 2;
        return true;
    }

    std::u16string_view m_src;
    bool m_ignoreCase;
    bool m_multiline;
    size_t m_pos = 0;
    std::u16string m_out;
    std::vector<size_t> m_repeatEnds;
    int m_groups = 0;
    int m_depth = 0;
    int m_error = regex_errors::SyntaxError;
};

} // namespace

std::variant<TranslatedPattern, RegexError> translatePattern(std::u16string_view pattern, bool ignoreCase,
                                                             bool multiline)
{
    return Translator(pattern, ignoreCase, multiline).run();
}

} // namespace vbs
