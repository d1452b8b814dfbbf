#pragma once

// The parser's state, shared by its files (expressions, statements, declarations).

#include "errors.h"
#include "parser.h"
#include "stackguard.h"

namespace vbs {

class Parser {
public:
    Parser(std::vector<Token> &tokens, Unit &unit, const ParseOptions &options)
        : m_tokens(tokens), m_unit(unit), m_options(options) {}

    bool parseProgram();
    bool parseSingleExpression(ExprPtr &out);
    CompileError error() const { return m_error; }

private:
    // ---- tokens ----
    const Token &cur() const { return m_tokens[m_pos]; }
    const Token &peekToken(size_t ahead = 1) const
    {
        size_t p = m_pos + ahead;
        return m_tokens[p < m_tokens.size() ? p : m_tokens.size() - 1];
    }
    bool isWord(const char16_t *w) const { return cur().kind == TokenKind::Ident && !cur().bracketed && cur().text == w; }
    bool isWordAt(size_t ahead, const char16_t *w) const
    {
        const Token &t = peekToken(ahead);
        return t.kind == TokenKind::Ident && !t.bracketed && t.text == w;
    }
    // `Property Get|Let|Set`: elsewhere Property is a name.
    bool isPropertyDecl() const
    {
        return isWord(u"property") && (isWordAt(1, u"get") || isWordAt(1, u"let") || isWordAt(1, u"set"));
    }
    bool isOp(const char16_t *op) const { return cur().kind == TokenKind::Op && cur().text == op; }
    bool acceptWord(const char16_t *w) { if (isWord(w)) { ++m_pos; return true; } return false; }
    bool acceptOp(const char16_t *op) { if (isOp(op)) { ++m_pos; return true; } return false; }
    bool atStatementEnd() const
    {
        auto k = cur().kind;
        // `End` closes a block on the line of its last statement (`Sub f() x = 1 End Sub`).
        return k == TokenKind::NewLine || k == TokenKind::Colon || k == TokenKind::End || isWord(u"end")
            || (m_singleLineIf > 0 && isWord(u"else"));
    }
    bool fail(int number) { return failAt(number, cur()); }
    bool failAt(int number, const Token &at)
    {
        if (!m_failed) {
            m_failed = true;
            m_error = {number, at.line, at.column};
        }
        return false;
    }
    // One level deeper into nested statements or expressions. Parsing, binding
    // and running each recurse once per level, so nesting past `limit`, or past
    // what the native stack still holds, is refused with VBScript's "Out of
    // stack space", as a runaway recursion is.
    bool enterNesting(int limit)
    {
        if (++m_depth > limit || stackNearlyExhausted()) {
            --m_depth;
            return fail(err::OutOfStack);
        }
        return true;
    }
    void leaveNesting() { --m_depth; }
    bool expectWord(const char16_t *w, int number) { return acceptWord(w) || fail(number); }
    bool expectOp(const char16_t *op, int number) { return acceptOp(op) || fail(number); }
    bool isReserved(const Token &t) const;
    bool expectIdentifier(std::u16string &folded, std::u16string &raw);
    bool expectStatementEnd();
    void skipSeparators();
    template <class T>
    T *place(T *node, const Token &at) { node->line = at.line; node->column = at.column; return node; }

    // ---- expressions (parser_expressions.cpp) ----
    bool parseExpression(ExprPtr &out);
    bool parseBinaryLevel(int level, ExprPtr &out);
    bool parseNot(ExprPtr &out);
    bool parseSigned(ExprPtr &out);
    bool parsePower(ExprPtr &out);
    bool parsePostfix(ExprPtr &out, size_t *lastOpenParen = nullptr);
    bool parsePrimary(ExprPtr &out);
    bool parseArguments(std::vector<ExprPtr> &args, const char16_t *closer);
    NameExpr *makeName(const Token &t);

    // ---- statements (parser_statements.cpp) ----
    bool parseBlock(Block &block, const std::vector<const char16_t *> &enders);
    bool parseStatement(Block &block);
    bool parseSimpleStatement(Block &block);
    bool parseCallOrAssign(Block &block);
    bool parseIf(Block &block);
    bool parseSingleLineIf(IfStmt &s, ExprPtr cond);
    bool parseSelect(Block &block);
    bool parseFor(Block &block);
    bool parseForBody(Block &body);
    bool parseDo(Block &block);
    bool parseWhile(Block &block);
    bool parseWith(Block &block);
    bool parseDim(Block &block);
    // A bound of a Dim or a class field: only a whole-number literal
    // (1026 "Expected integer constant" for anything else; ReDim takes any
    // expression).
    bool parseBoundConstant(int32_t &bound);
    bool parseReDim(Block &block);
    bool parseConst(Block &block);
    bool parseOnError(Block &block);
    bool parseExit(Block &block);
    bool atBlockEnd(const std::vector<const char16_t *> &enders) const;

    // ---- declarations (parser_decls.cpp) ----
    bool parseProcedure(ProcKind kind, bool isPublic, bool isDefault, ClassInfo *cls);
    bool parseClass();
    bool parseClassBody(ClassInfo &cls);
    void declareLocal(const std::u16string &folded, const std::u16string &raw);

    std::vector<Token> &m_tokens;
    Unit &m_unit;
    const ParseOptions &m_options;
    size_t m_pos = 0;
    CompileError m_error;
    bool m_failed = false;
    int m_depth = 0;
    int m_singleLineIf = 0;
    int m_loopDepthDo = 0;
    int m_loopDepthFor = 0;
    int m_withDepth = 0;
    Procedure *m_proc = nullptr; // procedure being parsed (null: top level)
    ClassInfo *m_class = nullptr;
};

} // namespace vbs
