#include "lexer.h"
#include "casemap.h"
#include "errors.h"
#include "script/support/datetime.h"

#include <cmath>

namespace vbs {

namespace {

bool isIdentStart(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 128 && isLetterWide(c));
}

bool isIdentChar(char16_t c)
{
    return isIdentStart(c) || (c >= '0' && c <= '9') || c == '_';
}

bool isHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isSpace(char16_t c)
{
    return c == ' ' || c == '\t' || c == 0xa0 || c == '\f' || c == '\v';
}

class Lexer {
public:
    Lexer(std::u16string_view src, std::vector<Token> &out, CompileError &err)
        : m_src(src), m_out(out), m_err(err) {}

    bool run();

private:
    char16_t peek(size_t ahead = 0) const { return m_pos + ahead < m_src.size() ? m_src[m_pos + ahead] : 0; }
    bool fail(int number) { m_err = {number, m_line, int(m_pos - m_lineStart) + 1}; return false; }
    Token &push(TokenKind kind, size_t start)
    {
        Token t;
        t.kind = kind;
        t.line = m_line;
        t.column = int(start - m_lineStart) + 1;
        t.spaceBefore = m_space;
        m_space = false;
        m_out.push_back(std::move(t));
        return m_out.back();
    }
    void newLine()
    {
        m_line++;
        m_lineStart = m_pos;
    }
    bool number();
    bool hexOrOctal();
    bool string();
    bool dateLiteral();

    std::u16string_view m_src;
    std::vector<Token> &m_out;
    CompileError &m_err;
    size_t m_pos = 0;
    size_t m_lineStart = 0;
    int m_line = 1;
    bool m_space = false;
};

bool Lexer::run()
{
    while (m_pos < m_src.size()) {
        char16_t c = m_src[m_pos];
        if (isSpace(c)) {
            ++m_pos;
            m_space = true;
            continue;
        }
        if (c == '\r' || c == '\n') {
            size_t start = m_pos;
            push(TokenKind::NewLine, start);
            if (c == '\r' && peek(1) == '\n')
                ++m_pos;
            ++m_pos;
            newLine();
            continue;
        }
        if (c == '\'') {
            while (m_pos < m_src.size() && m_src[m_pos] != '\r' && m_src[m_pos] != '\n')
                ++m_pos;
            continue;
        }
        if (c == '_' && !(m_pos + 1 < m_src.size() && isIdentChar(m_src[m_pos + 1]))) {
            // A line continuation: '_' then only blanks up to the line end.
            size_t p = m_pos + 1;
            while (p < m_src.size() && isSpace(m_src[p]))
                ++p;
            if (p < m_src.size() && (m_src[p] == '\r' || m_src[p] == '\n')) {
                if (m_src[p] == '\r' && p + 1 < m_src.size() && m_src[p + 1] == '\n')
                    ++p;
                m_pos = p + 1;
                newLine();
                m_space = true;
                continue;
            }
            return fail(err::InvalidCharacter);
        }
        if (isIdentStart(c)) {
            size_t start = m_pos;
            while (m_pos < m_src.size() && isIdentChar(m_src[m_pos]))
                ++m_pos;
            std::u16string_view word = m_src.substr(start, m_pos - start);
            std::u16string folded = foldName(word);
            if (folded == u"rem" && !(m_out.size() && m_out.back().kind == TokenKind::Op && m_out.back().text == u".")) {
                while (m_pos < m_src.size() && m_src[m_pos] != '\r' && m_src[m_pos] != '\n')
                    ++m_pos;
                continue;
            }
            if (word.size() > 255)
                return fail(err::IdentifierTooLong);
            Token &t = push(TokenKind::Ident, start);
            t.text = std::move(folded);
            t.raw = std::u16string(word);
            continue;
        }
        if (c == '[') {
            size_t start = m_pos++;
            size_t nameStart = m_pos;
            while (m_pos < m_src.size() && m_src[m_pos] != ']' && m_src[m_pos] != '\n' && m_src[m_pos] != '\r')
                ++m_pos;
            if (peek() != ']')
                return fail(err::ExpectedCloseBracket);
            std::u16string_view word = m_src.substr(nameStart, m_pos - nameStart);
            ++m_pos;
            Token &t = push(TokenKind::Ident, start);
            t.text = foldName(word);
            t.raw = std::u16string(word);
            t.bracketed = true;
            continue;
        }
        if ((c >= '0' && c <= '9') || (c == '.' && peek(1) >= '0' && peek(1) <= '9')) {
            // ".5" is a number unless it follows a name (then it is member access).
            if (c == '.' && !m_space && !m_out.empty()
                && (m_out.back().kind == TokenKind::Ident || (m_out.back().kind == TokenKind::Op && m_out.back().text == u")"))) {
                // fall through to punctuation
            } else {
                if (!number())
                    return false;
                continue;
            }
        }
        // `&H1F` and `&O17` are numbers; `"x" &hi` concatenates the variable hi.
        if (c == '&' && (((peek(1) == 'h' || peek(1) == 'H') && isHexDigit(peek(2)))
                         || ((peek(1) == 'o' || peek(1) == 'O') && peek(2) >= '0' && peek(2) <= '7'))) {
            if (!hexOrOctal())
                return false;
            continue;
        }
        if (c == '"') {
            if (!string())
                return false;
            continue;
        }
        if (c == '#') {
            if (!dateLiteral())
                return false;
            continue;
        }
        if (c == ':') {
            push(TokenKind::Colon, m_pos++);
            continue;
        }
        size_t start = m_pos;
        std::u16string op;
        if ((c == '<' && (peek(1) == '=' || peek(1) == '>')) || (c == '>' && peek(1) == '=')) {
            op = {c, peek(1)};
            m_pos += 2;
        } else if (c == '>' && peek(1) == '<') {
            op = u"<>";
            m_pos += 2;
        } else if (c == '=' && (peek(1) == '<' || peek(1) == '>')) {
            // "=<" and "=>" are accepted as "<=" and ">=".
            op = {peek(1), c};
            m_pos += 2;
        } else if (std::u16string_view(u"+-*/\\^&=<>(),.").find(c) != std::u16string_view::npos) {
            op = {c};
            ++m_pos;
        } else {
            return fail(err::InvalidCharacter);
        }
        push(TokenKind::Op, start).text = std::move(op);
    }
    push(TokenKind::NewLine, m_pos);
    push(TokenKind::End, m_pos);
    return true;
}

bool Lexer::number()
{
    size_t start = m_pos;
    bool isFloat = false;
    while (peek() >= '0' && peek() <= '9')
        ++m_pos;
    if (peek() == '.') {
        isFloat = true;
        ++m_pos;
        while (peek() >= '0' && peek() <= '9')
            ++m_pos;
    }
    if ((peek() == 'e' || peek() == 'E')
        && ((peek(1) >= '0' && peek(1) <= '9') || ((peek(1) == '+' || peek(1) == '-') && peek(2) >= '0' && peek(2) <= '9'))) {
        isFloat = true;
        m_pos += 2;
        while (peek() >= '0' && peek() <= '9')
            ++m_pos;
    }
    std::string text;
    for (size_t i = start; i < m_pos; ++i)
        text.push_back(char(m_src[i]));
    if (isIdentStart(peek()))
        return fail(err::InvalidNumber);
    Token &t = push(TokenKind::Number, start);
    double d = std::strtod(text.c_str(), nullptr);
    if (isFloat || d > 2147483647.0) {
        if (std::isinf(d))
            return fail(err::InvalidNumber);
        t.value = Variant::dbl(d);
    } else {
        t.value = Variant::fromInt64(int64_t(d));
    }
    // A type suffix '&' (Long) or '#'/'!' is allowed after a decimal literal.
    if (peek() == '&' && !isFloat) {
        ++m_pos;
        if (t.value.tag() == Tag::Integer)
            t.value = Variant::longValue(t.value.asInteger());
    }
    return true;
}

bool Lexer::hexOrOctal()
{
    size_t start = m_pos;
    bool hex = (peek(1) == 'h' || peek(1) == 'H');
    m_pos += 2;
    uint64_t value = 0;
    int digits = 0;
    for (;;) {
        char16_t c = peek();
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        if (!hex && d > 7)
            break;
        value = value * (hex ? 16 : 8) + d;
        if (value > 0xffffffffull)
            return fail(err::InvalidNumber);
        ++digits;
        ++m_pos;
    }
    if (digits == 0)
        return fail(err::InvalidNumber);
    bool forceLong = false;
    if (peek() == '&') {
        forceLong = true;
        ++m_pos;
    }
    Token &t = push(TokenKind::Number, start);
    // Up to four digits the literal is 16 bits with the sign bit (&HFFFF is -1),
    // else 32 bits; either way it gets the smallest subtype that holds the value.
    if (!forceLong && value <= 0xffff)
        t.value = Variant::integer(int16_t(uint16_t(value)));
    else
        t.value = Variant::fromInt64(int32_t(uint32_t(value)));
    return true;
}

bool Lexer::string()
{
    size_t start = m_pos++;
    std::u16string text;
    for (;;) {
        if (m_pos >= m_src.size() || m_src[m_pos] == '\r' || m_src[m_pos] == '\n')
            return fail(err::UnterminatedString);
        char16_t c = m_src[m_pos++];
        if (c == '"') {
            if (peek() == '"') {
                text.push_back('"');
                ++m_pos;
                continue;
            }
            break;
        }
        text.push_back(c);
    }
    push(TokenKind::String, start).value = Variant::string(text);
    return true;
}

bool Lexer::dateLiteral()
{
    size_t start = m_pos++;
    size_t textStart = m_pos;
    while (m_pos < m_src.size() && m_src[m_pos] != '#' && m_src[m_pos] != '\r' && m_src[m_pos] != '\n')
        ++m_pos;
    if (peek() != '#')
        return fail(err::InvalidCharacter);
    std::u16string_view text = m_src.substr(textStart, m_pos - textStart);
    ++m_pos;
    double value = 0;
    if (!parseDateLiteral(text, value)) {
        m_pos = start;
        return fail(err::InvalidCharacter);
    }
    push(TokenKind::Date, start).value = Variant::date(value);
    return true;
}

} // namespace

bool parseDateLiteral(std::u16string_view text, double &value)
{
    return parseDate(text, value);
}

bool tokenize(std::u16string_view source, std::vector<Token> &tokens, CompileError &error)
{
    Lexer lexer(source, tokens, error);
    return lexer.run();
}

} // namespace vbs
