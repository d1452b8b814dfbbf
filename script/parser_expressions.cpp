#include "parser_internal.h"

namespace vbs {

namespace {

// An operator's operand is always a value, so parentheses around it mean nothing
// there; dropping them saves a node on every evaluation. Around a literal they
// stay, because a literal operand changes how a comparison converts.
ExprPtr operandOf(ExprPtr e)
{
    // Repeats, so that nested parentheses around a name all go. The inner node is taken out before
    // e is reassigned, because that destroys the ParenExpr p points at.
    while (auto *p = dynamic_cast<ParenExpr *>(e.get())) {
        if (p->inner->isLiteral())
            break;
        ExprPtr inner = std::move(p->inner);
        e = std::move(inner);
    }
    return e;
}

} // namespace

namespace {

// VBScript's operator precedence, lowest level first: a binary operator's
// operands are parsed at the next level up. Level 5 is the prefix Not; ^ (level
// 12) binds tighter than every other binary operator, and unary minus tighter
// still, so -3^2 is 9 as the real engine computes it.
constexpr int NotLevel = 5;
constexpr int PowerLevel = 12;

struct BinaryOperator {
    const char16_t *text; // folded word or punctuation
    bool isWord;
    Op op;
    int level;
};

// Not has no row, being a prefix operator. A row at level 5 would not be matched, since
// parseBinaryLevel leaves that level to parseNot before it looks for operators.
constexpr BinaryOperator binaryOperators[] = {
    {u"imp", true, Op::Imp, 0},
    {u"eqv", true, Op::Eqv, 1},
    {u"xor", true, Op::Xor, 2},
    {u"or", true, Op::Or, 3},
    {u"and", true, Op::And, 4},
    {u"=", false, Op::Eq, 6}, {u"<>", false, Op::Ne, 6}, {u"<", false, Op::Lt, 6},
    {u">", false, Op::Gt, 6}, {u"<=", false, Op::Le, 6}, {u">=", false, Op::Ge, 6},
    {u"is", true, Op::Is, 6},
    {u"&", false, Op::Concat, 7},
    {u"+", false, Op::Add, 8}, {u"-", false, Op::Sub, 8},
    {u"mod", true, Op::Mod, 9},
    {u"\\", false, Op::IntDiv, 10},
    {u"*", false, Op::Mul, 11}, {u"/", false, Op::Div, 11},
    {u"^", false, Op::Pow, PowerLevel},
};

// The operator of `t` at `level`, if it is one.
bool binaryOperator(const Token &t, int level, Op &op)
{
    // A bracketed word such as [mod] is a name, so it cannot act as an operator.
    bool isWord = t.kind == TokenKind::Ident && !t.bracketed;
    if (!isWord && t.kind != TokenKind::Op)
        return false;
    for (const BinaryOperator &b : binaryOperators) {
        if (b.level == level && b.isWord == isWord && t.text == b.text) {
            op = b.op;
            return true;
        }
    }
    return false;
}

// Folded words that cannot serve as plain names. Words with a meaning only in certain places, such
// as property and default, are absent and so remain usable as identifiers.
const char16_t *const reservedWords[] = {
    u"and", u"byref", u"byval", u"call", u"case", u"class", u"const", u"dim", u"do", u"each", u"else",
    u"elseif", u"empty", u"end", u"eqv", u"exit", u"false", u"for", u"function", u"get", u"goto", u"if",
    u"imp", u"in", u"is", u"let", u"loop", u"me", u"mod", u"new", u"next", u"not", u"nothing", u"null",
    u"on", u"option", u"or", u"preserve", u"private", u"public", u"redim", u"rem", u"resume", u"select",
    u"set", u"sub", u"then", u"to", u"true", u"until", u"wend", u"while", u"with", u"xor",
};

} // namespace

bool Parser::isReserved(const Token &t) const
{
    if (t.kind != TokenKind::Ident || t.bracketed)
        return false;
    for (const char16_t *w : reservedWords)
        if (t.text == w)
            return true;
    return false;
}

// Binds a name to the scope it appears in: the procedure being parsed, or else the one whose
// locals Execute may see, and likewise for the class. The Unit's list keeps a plain pointer for
// later use, while ownership goes to the caller.
NameExpr *Parser::makeName(const Token &t)
{
    auto *n = place(new NameExpr, t);
    n->name = t.text;
    n->rawName = t.raw;
    n->scope = m_proc ? m_proc : m_options.localScope;
    n->cls = m_class ? m_class : (m_options.localScope ? m_options.localScope->owner : nullptr);
    m_unit.names.push_back(n);
    return n;
}

// expression ::= level0   (nested at most 400 deep)
bool Parser::parseExpression(ExprPtr &out)
{
    // Parentheses and arguments come back through here, so this count bounds the recursion for
    // deeply nested source. It is released whether or not the parse succeeds.
    if (!enterNesting(400))
        return false;
    bool ok = parseBinaryLevel(0, out);
    leaveNesting();
    return ok;
}

// levelN ::= levelN+1 {operator-of-level-N levelN+1}   (binaryOperators)
// level5 ::= not;  level12 ::= power
bool Parser::parseBinaryLevel(int level, ExprPtr &out)
{
    if (level == NotLevel)
        return parseNot(out);
    if (level == PowerLevel)
        return parsePower(out);
    if (!parseBinaryLevel(level + 1, out))
        return false;
    Op op;
    int chain = 0;
    while (binaryOperator(cur(), level, op)) {
        // Evaluation recurses down a chain, so an absurdly long one is refused.
        if (++chain > 5000)
            return fail(err::OutOfStack);
        const Token &at = cur();
        ++m_pos;
        ExprPtr rhs;
        if (!parseBinaryLevel(level + 1, rhs))
            return false;
        auto *b = place(newBinaryExpr(op).release(), at);
        // Moving `out` into the new node must come before reset, which would otherwise delete the
        // left operand.
        b->lhs = operandOf(std::move(out));
        b->rhs = operandOf(std::move(rhs));
        out.reset(b);
    }
    return true;
}

// not ::= 'Not' not | level6
bool Parser::parseNot(ExprPtr &out)
{
    if (isWord(u"not")) {
        const Token &at = cur();
        ++m_pos;
        ExprPtr operand;
        if (!parseNot(operand))
            return false;
        auto *u = place(new UnaryExpr, at);
        u->op = Op::Not;
        u->operand = operandOf(std::move(operand));
        out.reset(u);
        return true;
    }
    return parseBinaryLevel(NotLevel + 1, out);
}

// power ::= signed {'^' signed}
bool Parser::parsePower(ExprPtr &out)
{
    if (!parseSigned(out))
        return false;
    Op op;
    while (binaryOperator(cur(), PowerLevel, op)) {
        const Token &at = cur();
        ++m_pos;
        ExprPtr rhs;
        if (!parseSigned(rhs))
            return false;
        auto *b = place(newBinaryExpr(op).release(), at);
        b->lhs = operandOf(std::move(out));
        b->rhs = operandOf(std::move(rhs));
        out.reset(b);
    }
    return true;
}

// signed ::= ('-' | '+') signed | not | postfix
bool Parser::parseSigned(ExprPtr &out)
{
    if (isOp(u"-") || isOp(u"+")) {
        const Token &at = cur();
        bool negate = isOp(u"-");
        ++m_pos;
        // A run of signs recurses here without passing through parseExpression, so it has to be
        // counted separately.
        if (!enterNesting(400))
            return false;
        ExprPtr operand;
        bool ok = parseSigned(operand);
        leaveNesting();
        if (!ok)
            return false;
        // A unary plus leaves no node behind, so it converts nothing: the operand stands as it is.
        if (!negate) {
            out = std::move(operand);
            return true;
        }
        // Fold a negated numeric literal, so that -32768 is an Integer literal.
        if (auto *lit = dynamic_cast<LiteralExpr *>(operand.get())) {
            const Variant &v = lit->value;
            if (v.tag() == Tag::Integer) {
                lit->value = Variant::fromInt64(-int64_t(v.asInteger()));
                out = std::move(operand);
                return true;
            }
            if (v.tag() == Tag::Long) {
                // Negated in 64 bits, then kept a Long: if fromInt64 answers with an Integer, as
                // for a Long 5 turned into -5, the value is widened back.
                lit->value = Variant::fromInt64(-int64_t(v.asLong()));
                if (lit->value.tag() == Tag::Integer)
                    lit->value = Variant::longValue(lit->value.asInteger());
                out = std::move(operand);
                return true;
            }
            if (v.tag() == Tag::Double) {
                double d = -v.asDouble();
                // 2147483648 is too large for a Long and arrives as a Double, but its negation is
                // the smallest Long and becomes one.
                if (d == -2147483648.0)
                    lit->value = Variant::longValue(INT32_MIN);
                else
                    lit->value = Variant::dbl(d);
                out = std::move(operand);
                return true;
            }
        }
        // Whatever was not folded is negated when evaluated. That includes a literal in
        // parentheses, whose node here is a ParenExpr.
        auto *u = place(new UnaryExpr, at);
        u->op = Op::Neg;
        u->operand = operandOf(std::move(operand));
        out.reset(u);
        return true;
    }
    // Not as an operand (`a <> Not b`, `1 + Not x`) takes its operand at its own
    // level, comparisons included: `a <> Not b = c` is `a <> Not (b = c)`.
    if (isWord(u"not"))
        return parseNot(out);
    return parsePostfix(out);
}

// arguments ::= [expression] {',' [expression]}   (an empty one is omitted)
bool Parser::parseArguments(std::vector<ExprPtr> &args, const char16_t *closer)
{
    // Arguments may be omitted: f(a, , b).
    if (closer && isOp(closer))
        return true;
    for (;;) {
        // An omitted argument is stored as a null pointer to keep the positions of the others:
        // `f(a, , b)` gives three entries, and `f(a,)` gives two with the second null.
        if (isOp(u",") || (closer && isOp(closer)) || (!closer && atStatementEnd())) {
            args.emplace_back();
        } else {
            ExprPtr e;
            if (!parseExpression(e))
                return false;
            args.push_back(std::move(e));
        }
        if (!acceptOp(u","))
            break;
    }
    return true;
}

// postfix ::= primary {'(' arguments ')' | '.' name}
bool Parser::parsePostfix(ExprPtr &out, size_t *lastOpenParen)
{
    if (!parsePrimary(out))
        return false;
    for (;;) {
        if (isOp(u"(") ) {
            // A call's parentheses must touch a name or follow another call; with
            // a space between they still belong to it in expressions.
            const Token &at = cur();
            if (lastOpenParen)
                *lastOpenParen = m_pos;
            ++m_pos;
            auto *call = place(new CallExpr, at);
            call->line = out->line;
            call->column = out->column;
            // A parenthesised name before its arguments is still the name
            // called: `(f)(x)` calls f with x.
            if (auto *p = dynamic_cast<ParenExpr *>(out.get()); p && p->inner->exprKind == ExprKind::Name) {
                ExprPtr inner = std::move(p->inner);
                out = std::move(inner);
            }
            call->target = std::move(out);
            out.reset(call);
            if (!parseArguments(call->args, u")"))
                return false;
            if (!expectOp(u")", err::ExpectedCloseParen))
                return false;
            continue;
        }
        if (isOp(u".") && !cur().spaceBefore) {
            ++m_pos;
            const Token &nameTok = cur();
            if (nameTok.kind != TokenKind::Ident)
                return fail(err::ExpectedIdentifier);
            ++m_pos;
            auto *m = place(new MemberExpr, nameTok);
            m->line = out->line;
            m->column = out->column;
            m->object = std::move(out);
            m->name = nameTok.text;
            m->rawName = nameTok.raw;
            out.reset(m);
            continue;
        }
        if (isOp(u".") && cur().spaceBefore && m_withDepth == 0) {
            // "a .b" is still member access in VBScript; inside With, " .b"
            // starts a member of the With object (`Foo .b` passes it to Foo).
            const Token &nameTok = peekToken();
            if (nameTok.kind == TokenKind::Ident && dynamic_cast<ParenExpr *>(out.get()) == nullptr) {
                m_pos += 2;
                auto *m = place(new MemberExpr, nameTok);
                m->object = std::move(out);
                m->name = nameTok.text;
                m->rawName = nameTok.raw;
                out.reset(m);
                continue;
            }
        }
        break;
    }
    return true;
}

// primary ::= number | string | date | '(' expression ')' | '.' name
//           | 'True' | 'False' | 'Empty' | 'Null' | 'Nothing' | 'Me'
//           | 'New' name | name
bool Parser::parsePrimary(ExprPtr &out)
{
    const Token &t = cur();
    switch (t.kind) {
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::Date: {
        auto *lit = place(new LiteralExpr, t);
        lit->value = t.value;
        ++m_pos;
        out.reset(lit);
        return true;
    }
    case TokenKind::Op:
        if (t.text == u"(") {
            ++m_pos;
            ExprPtr inner;
            if (!parseExpression(inner))
                return false;
            if (!expectOp(u")", err::ExpectedCloseParen))
                return false;
            auto *p = place(new ParenExpr, t);
            p->inner = std::move(inner);
            out.reset(p);
            return true;
        }
        if (t.text == u".") {
            // A With member: `.Name`.
            const Token &nameTok = peekToken();
            if (nameTok.kind != TokenKind::Ident) {
                ++m_pos;
                return fail(err::ExpectedIdentifier);
            }
            m_pos += 2;
            auto *m = place(new MemberExpr, t);
            m->name = nameTok.text;
            m->rawName = nameTok.raw;
            out.reset(m);
            return true;
        }
        return fail(err::ExpectedExpression);
    case TokenKind::Ident: {
        if (!t.bracketed) {
            const std::u16string &w = t.text;
            auto literal = [&](Variant v) {
                auto *lit = place(new LiteralExpr, t);
                lit->value = std::move(v);
                ++m_pos;
                out.reset(lit);
                return true;
            };
            if (w == u"true")
                return literal(Variant::boolean(true));
            if (w == u"false")
                return literal(Variant::boolean(false));
            if (w == u"empty")
                return literal(Variant());
            if (w == u"null")
                return literal(Variant::null());
            if (w == u"nothing")
                return literal(Variant::nothing());
            if (w == u"me") {
                if (!m_class && !(m_options.localScope && m_options.localScope->owner))
                    return fail(err::InvalidMe);
                ++m_pos;
                out.reset(place(new MeExpr, t));
                return true;
            }
            if (w == u"new") {
                ++m_pos;
                std::u16string folded, raw;
                if (!expectIdentifier(folded, raw))
                    return false;
                auto *n = place(new NewExpr, t);
                n->className = folded;
                n->rawName = raw;
                n->strict = m_unit.optionExplicit;
                out.reset(n);
                return true;
            }
            if (isReserved(t))
                return fail(err::ExpectedExpression);
        }
        ++m_pos;
        out.reset(makeName(t));
        return true;
    }
    default:
        return fail(err::ExpectedExpression);
    }
}

bool Parser::expectIdentifier(std::u16string &folded, std::u16string &raw)
{
    if (cur().kind != TokenKind::Ident || isReserved(cur()))
        return fail(err::ExpectedIdentifier);
    folded = cur().text;
    raw = cur().raw;
    ++m_pos;
    return true;
}

// single-expression ::= expression end-of-text   (Eval, a host's evaluate)
bool Parser::parseSingleExpression(ExprPtr &out)
{
    skipSeparators();
    if (!parseExpression(out))
        return false;
    skipSeparators();
    if (cur().kind != TokenKind::End)
        return fail(err::ExpectedEndOfStatement);
    return true;
}

} // namespace vbs
