/*
 * Turns the token stream into statement nodes by recursive descent, reading through cur() and
 * m_pos and appending to the caller's Block. parseBlock loops over parseStatement, which limits
 * nesting and demands a terminator, while parseSimpleStatement picks a routine by the first word;
 * compound statements call parseBlock again with the words that close them. A false return is
 * passed straight up, and tokens consumed or nodes appended by then are not rolled back. Depth
 * counters, together with m_proc and m_class, record the surroundings that decide whether words
 * such as Exit, Class or Private are legal.
 */
#include "parser_internal.h"

namespace vbs {

// Blank lines and runs of colons yield no statement. The loop cannot run past the text, because
// the End token is neither kind.
void Parser::skipSeparators()
{
    while (cur().kind == TokenKind::NewLine || cur().kind == TokenKind::Colon)
        ++m_pos;
}

bool Parser::expectStatementEnd()
{
    if (atStatementEnd())
        return true;
    return fail(err::ExpectedEndOfStatement);
}

// Tests the current token without consuming it, so the caller can still see which word stopped the
// block; parseIf depends on that to tell ElseIf, Else and End apart.
bool Parser::atBlockEnd(const std::vector<const char16_t *> &enders) const
{
    for (const char16_t *w : enders)
        if (isWord(w))
            return true;
    return false;
}

// block ::= {separator | statement} up to one of `enders` or the end of the text
bool Parser::parseBlock(Block &block, const std::vector<const char16_t *> &enders)
{
    for (;;) {
        skipSeparators();
        // Reaching the end of the text also counts as success, so true does not prove that an
        // ender was found. Each caller checks for its closing word itself: a Do without Loop gets
        // its error from parseDo.
        if (cur().kind == TokenKind::End || atBlockEnd(enders))
            return true;
        if (!parseStatement(block))
            return false;
    }
}

// statement ::= simple-statement (newline | ':' | end-of-text)   (nested at most 200 deep)
bool Parser::parseStatement(Block &block)
{
    if (!enterNesting(200))
        return false;
    // The result is held in ok so that leaveNesting runs after failure as well as success and the
    // depth stays balanced.
    bool ok = parseSimpleStatement(block);
    leaveNesting();
    if (!ok)
        return false;
    return expectStatementEnd();
}

// simple-statement ::= if | select | for | do | while | with | 'Dim' dim | redim
//     | 'Const' const | on-error | exit | 'Erase' name | 'Stop' | 'Call' postfix
//     | 'Set' call-or-assign | 'Let' call-or-assign
//     | ('Public' | 'Private') ['Default'] procedure | ('Public' | 'Private') ('Const' const | dim)
//     | procedure | class | 'Option' 'Explicit' | call-or-assign
bool Parser::parseSimpleStatement(Block &block)
{
    // t stays bound to the first token while m_pos moves on, so nodes placed later in this
    // function are still placed with the keyword's token.
    const Token &t = cur();
    // Bracketed names are sorted out before the keyword tests, so `[if] = 1` is an assignment and
    // not the start of an If.
    if (t.kind != TokenKind::Ident || t.bracketed) {
        // `.Member` inside With, `[my var] = 1`, `(obj).Method`.
        if (t.bracketed || (t.kind == TokenKind::Op && (t.text == u"." || t.text == u"(")))
            return parseCallOrAssign(block);
        return fail(err::ExpectedStatement);
    }
    // The words are compared in lower case with no folding here, so t.text must already be folded.
    const std::u16string &w = t.text;
    if (w == u"if") return parseIf(block);
    if (w == u"select") return parseSelect(block);
    if (w == u"for") return parseFor(block);
    if (w == u"do") return parseDo(block);
    if (w == u"while") return parseWhile(block);
    if (w == u"with") return parseWith(block);
    if (w == u"dim") { ++m_pos; return parseDim(block); }
    if (w == u"redim") return parseReDim(block);
    if (w == u"const") { ++m_pos; return parseConst(block); }
    if (w == u"on") return parseOnError(block);
    if (w == u"exit") return parseExit(block);
    if (w == u"erase") {
        ++m_pos;
        auto *e = place(new EraseStmt, t);
        // The block takes ownership before anything can fail, so an early return does not leak the
        // node. parseIf, parseFor and parseDo keep the same order.
        block.emplace_back(e);
        if (cur().kind != TokenKind::Ident || isReserved(cur()))
            return fail(err::ExpectedIdentifier);
        e->target.reset(makeName(cur()));
        ++m_pos;
        return true;
    }
    if (w == u"stop") { ++m_pos; return true; }
    if (w == u"call") {
        ++m_pos;
        ExprPtr e;
        if (!(cur().kind == TokenKind::Ident && !isReserved(cur())) && !isOp(u"(") && !isWord(u"me"))
            return fail(err::ExpectedIdentifier);
        if (!parsePostfix(e))
            return false;
        auto *s = place(new CallStmt, t);
        // `Call Foo` comes back from parsePostfix without a CallExpr and is wrapped, so CallStmt
        // holds a CallExpr in either case. `Call Foo(x)` is kept as parsed: here the parentheses
        // enclose the argument list, unlike in a bare `Foo(x)`.
        if (!dynamic_cast<CallExpr *>(e.get())) {
            auto *c = place(new CallExpr, t);
            c->target = std::move(e);
            c->parens = false;
            e.reset(c);
        }
        s->call = std::move(e);
        block.emplace_back(s);
        return true;
    }
    if (w == u"set") {
        ++m_pos;
        // The size is remembered so that back() is inspected only if this call added a node;
        // otherwise an earlier assignment in the block could be marked as a Set.
        size_t before = block.size();
        if (!parseCallOrAssign(block))
            return false;
        // `Set Foo` parses as a call and leaves a CallStmt, so the cast gives null and the missing
        // `=` is reported.
        auto *a = block.size() > before ? dynamic_cast<AssignStmt *>(block.back().get()) : nullptr;
        if (!a)
            return fail(err::ExpectedEquals);
        a->isSet = true;
        return true;
    }
    if (w == u"let") {
        ++m_pos;
        return parseCallOrAssign(block);
    }
    if (w == u"private" || w == u"public") {
        if (m_proc)
            return fail(err::ExpectedStatement);
        bool isPublic = w == u"public";
        ++m_pos;
        if (isWord(u"sub") || isWord(u"function") || isPropertyDecl() || isWord(u"default")) {
            bool isDefault = acceptWord(u"default");
            // Whatever is neither Sub nor Function is passed on as PropertyGet, without looking at
            // whether it is a Get, Let or Set. The class check therefore covers the whole
            // remainder, including `Public Default Foo` outside a class.
            ProcKind kind = isWord(u"sub") ? ProcKind::Sub : isWord(u"function") ? ProcKind::Function : ProcKind::PropertyGet;
            if (kind == ProcKind::PropertyGet && !m_class)
                return fail(err::MustBeInsideClass);
            return parseProcedure(kind, isPublic, isDefault, m_class);
        }
        if (acceptWord(u"const"))
            return parseConst(block);
        // `Private x, y(3)` continues with the Dim grammar, the visibility word having taken the
        // place of Dim.
        return parseDim(block);
    }
    if (w == u"sub" || w == u"function") {
        // Procedures do not nest: while m_proc is set, another Sub or Function is refused.
        if (m_proc)
            return fail(err::ExpectedStatement);
        return parseProcedure(w == u"sub" ? ProcKind::Sub : ProcKind::Function, true, false, nullptr);
    }
    if (isPropertyDecl())
        return fail(err::MustBeInsideClass);
    if (w == u"class") {
        if (m_proc || m_class)
            return fail(err::ExpectedStatement);
        return parseClass();
    }
    if (w == u"option") {
        ++m_pos;
        if (!acceptWord(u"explicit"))
            return fail(err::SyntaxError);
        m_unit.optionExplicit = true;
        return true;
    }
    // In a block, a closing word arrives here only when the block is not waiting for it, since
    // parseBlock stops at its own enders first. A Next directly inside a Do body is such a case.
    if (w == u"next")
        return fail(err::UnexpectedNext);
    if (w == u"loop")
        return fail(err::LoopWithoutDo);
    if (w == u"end" || w == u"else" || w == u"elseif" || w == u"case" || w == u"wend")
        return fail(err::ExpectedStatement);
    // Me is reserved but may begin a statement, as in `Me.Foo 1`, so it alone is let through to
    // parseCallOrAssign.
    if (isReserved(t) && w != u"me")
        return fail(err::ExpectedStatement);
    return parseCallOrAssign(block);
}

// call-or-assign ::= postfix '=' expression | postfix [arguments]
bool Parser::parseCallOrAssign(Block &block)
{
    const Token &start = cur();
    ExprPtr target;
    // Token index of the parenthesis that opened the target's last group, with size_t(-1) meaning
    // none. It is the point to rewind to if that group turns out to begin the first argument.
    size_t lastParen = size_t(-1);
    if (!parsePostfix(target, &lastParen))
        return false;
    // The target was read as a postfix and not as a full expression, which leaves `=` for this
    // test; an expression would take it as a comparison.
    if (isOp(u"=")) {
        ++m_pos;
        ExprPtr value;
        if (!parseExpression(value))
            return false;
        if (auto *name = dynamic_cast<NameExpr *>(target.get()))
            name->assignedTo = true;
        else if (!dynamic_cast<CallExpr *>(target.get()) && !dynamic_cast<MemberExpr *>(target.get()))
            return failAt(err::ExpectedStatement, start);
        // `s = s & x` appends in place.
        auto *name = dynamic_cast<NameExpr *>(target.get());
        auto *bin = dynamic_cast<BinaryExpr *>(value.get());
        // Only a concatenation whose immediate left operand is the assigned name qualifies. If
        // that operand is itself another concatenation, the statement stays an ordinary
        // assignment.
        if (name && bin && bin->op == Op::Concat) {
            auto *left = dynamic_cast<NameExpr *>(bin->lhs.get());
            if (left && left->name == name->name) {
                auto *a = place(new AppendStmt, start);
                // AppendStmt owns only `whole`; `target` and `tail` are plain pointers, tail into
                // whole and target to a node handed to constExprs below. Replacing whole or
                // dropping that entry while the statement lives would leave them dangling.
                target.release();
                a->whole.reset(static_cast<BinaryExpr *>(value.release()));
                a->target = name; // owned by the unit's leftovers below
                a->tail = a->whole->rhs.get();
                m_unit.constExprs.emplace_back(name);
                block.emplace_back(a);
                return true;
            }
        }
        auto *a = place(new AssignStmt, start);
        a->target = std::move(target);
        a->value = std::move(value);
        block.emplace_back(a);
        return true;
    }
    // The statement enters the block with an empty `call`, which the paths below fill in. A false
    // return can leave it null, so the block must not be used after a failure.
    auto *stmt = place(new CallStmt, start);
    block.emplace_back(stmt);
    if (atStatementEnd()) {
        auto *call = dynamic_cast<CallExpr *>(target.get());
        if (call && call->parens) {
            // `Foo(x)` as a statement: the parentheses belong to the argument,
            // which is therefore passed by value; `Foo(a, b)` is an error.
            if (call->args.size() > 1)
                return failAt(err::ParenthesesCallingSub, start);
            // `Foo(x)` turns from args {x} with parens set into args {ParenExpr(x)} with parens
            // cleared. `Foo()` has nothing to wrap and merely loses the flag, and a null entry is
            // left alone.
            if (call->args.size() == 1 && call->args[0]) {
                auto *p = new ParenExpr;
                // The position is copied first because moving the argument into `inner` empties
                // args[0].
                p->line = call->args[0]->line;
                p->column = call->args[0]->column;
                p->inner = std::move(call->args[0]);
                call->args[0].reset(p);
            }
            call->parens = false;
        } else if (!call) {
            // A bare `Foo` or `obj.Method` is a call with no arguments and gets a CallExpr of its
            // own, so that stmt->call has the same shape on every successful path.
            auto *c = place(new CallExpr, start);
            c->target = std::move(target);
            c->parens = false;
            target.reset(c);
        }
        stmt->call = std::move(target);
        return true;
    }
    // Arguments without parentheses. If the target ended in a parenthesised
    // group, that group was really the start of the first argument.
    if (lastParen != size_t(-1)) {
        auto *call = dynamic_cast<CallExpr *>(target.get());
        if (call && call->parens) {
            // For `Foo (a) + 1, b` the postfix took `Foo (a)` and stopped at `+`. Going back to
            // the parenthesis lets parseArguments read `(a) + 1` and `b` as the two arguments.
            m_pos = lastParen;
            // Names created for the discarded arguments stay in the unit's list;
            // keep their nodes alive so the binder never sees a freed node. (Taken
            // before the call node goes: it owns them.)
            for (auto &arg : call->args)
                if (arg)
                    m_unit.constExprs.push_back(std::move(arg));
            // Assigning to target destroys the old call node, so its child is moved out into a
            // local first.
            ExprPtr inner = std::move(call->target);
            target = std::move(inner);
        }
    }
    auto *c = place(new CallExpr, start);
    // Attached before the arguments are parsed, so the statement owns the call even if
    // parseArguments fails.
    stmt->call.reset(c);
    c->target = std::move(target);
    c->parens = false;
    return parseArguments(c->args, nullptr);
}

// if ::= 'If' expression 'Then' newline block {'ElseIf' expression 'Then' block}
//         ['Else' block] 'End' 'If'
//      | 'If' expression 'Then' single-line-if
bool Parser::parseIf(Block &block)
{
    const Token &start = cur();
    ++m_pos;
    auto *s = place(new IfStmt, start);
    block.emplace_back(s);
    ExprPtr cond;
    if (!parseExpression(cond))
        return false;
    if (!expectWord(u"then", err::ExpectedThen))
        return false;
    // What follows Then picks the form: even a colon means single-line. An If whose text ends
    // right after Then is treated as a block and refused for its missing End.
    if (cur().kind != TokenKind::NewLine && cur().kind != TokenKind::End)
        return parseSingleLineIf(*s, std::move(cond));
    // Block form.
    s->branches.emplace_back(std::move(cond), Block());
    // The reference into `branches` stays valid during the call, because nested statements build
    // their own nodes and never grow this vector. The ender `end` matches any End, so `End With`
    // stops the block too and is refused by the final check for If.
    if (!parseBlock(s->branches.back().second, {u"elseif", u"else", u"end"}))
        return false;
    for (;;) {
        if (isWord(u"elseif")) {
            ++m_pos;
            ExprPtr c;
            if (!parseExpression(c))
                return false;
            if (!expectWord(u"then", err::ExpectedThen))
                return false;
            s->branches.emplace_back(std::move(c), Block());
            if (!parseBlock(s->branches.back().second, {u"elseif", u"else", u"end"}))
                return false;
            continue;
        }
        if (isWord(u"else")) {
            ++m_pos;
            // ElseIf and Else are enders here only so that a second Else, or an ElseIf after Else,
            // stops the block and is reported as a missing End.
            if (!parseBlock(s->elseBlock, {u"end", u"elseif", u"else"}))
                return false;
            if (!isWord(u"end"))
                return fail(err::ExpectedEnd);
        }
        break;
    }
    if (!isWord(u"end"))
        return fail(err::ExpectedEnd);
    ++m_pos;
    return expectWord(u"if", err::ExpectedIf);
}

// single-line-if ::= {simple-statement | ':'} ['Else' {simple-statement | ':'}] ['End' 'If']
// The single-line form: statements separated by colons up to the line end, an
// optional Else part, an optional End If. Either part may be empty
// (`If c Then :`, `If c Then Else x`), and a part may hold another single-line If.
bool Parser::parseSingleLineIf(IfStmt &s, ExprPtr cond)
{
    // A count and not a flag, since one single-line If may hold another. The loop is left by
    // break, never by return, so the decrement at the bottom always runs.
    ++m_singleLineIf;
    s.branches.emplace_back(std::move(cond), Block());
    // Safe to keep as a pointer because this form adds no further branch, so the vector does not
    // reallocate.
    Block *target = &s.branches.back().second;
    bool inElse = false;
    bool ok = true;
    for (;;) {
        if (cur().kind == TokenKind::Colon) {
            ++m_pos;
            continue;
        }
        // The line end is left unread, so that every enclosing single-line If stops at it too.
        if (cur().kind == TokenKind::NewLine || cur().kind == TokenKind::End)
            break;
        if (isWord(u"end")) {
            // `End If` closes this If; any other End belongs to an enclosing block.
            if (isWordAt(1, u"if"))
                m_pos += 2;
            break;
        }
        // Else goes to the innermost open If: in `If a Then If b Then x = 1 Else y = 2` the inner
        // call consumes it before the outer one looks.
        if (isWord(u"else")) {
            if (inElse) {
                ok = fail(err::ExpectedEndOfStatement);
                break;
            }
            ++m_pos;
            inElse = true;
            target = &s.elseBlock;
            continue;
        }
        size_t before = target->size();
        if (!parseSimpleStatement(*target)) {
            ok = false;
            break;
        }
        if (isWord(u"else")) {
            // "Foo Else Bar" with a bare name call before Else is an error.
            auto *cs = target->size() > before ? dynamic_cast<CallStmt *>(target->back().get()) : nullptr;
            auto *ce = cs ? dynamic_cast<CallExpr *>(cs->call.get()) : nullptr;
            // `If c Then Foo Else Bar` is refused, but `If c Then Foo : Else Bar` passes because
            // the current token is then the colon, and `If c Then Foo 1 Else Bar` because the call
            // has an argument. Size is compared with `before` since Stop, for one, appends
            // nothing.
            if (inElse || (ce && ce->args.empty() && !ce->parens && dynamic_cast<NameExpr *>(ce->target.get()))) {
                ok = fail(err::ExpectedEndOfStatement);
                break;
            }
        } else if (!atStatementEnd()) {
            ok = fail(err::ExpectedEndOfStatement);
            break;
        }
    }
    --m_singleLineIf;
    return ok;
}

// select ::= 'Select' 'Case' expression {'Case' expression {',' expression} block}
//             ['Case' 'Else' block] 'End' 'Select'
bool Parser::parseSelect(Block &block)
{
    const Token &start = cur();
    ++m_pos;
    if (!expectWord(u"case", err::ExpectedCase))
        return false;
    auto *s = place(new SelectStmt, start);
    block.emplace_back(s);
    if (!parseExpression(s->subject))
        return false;
    if (!expectStatementEnd())
        return false;
    skipSeparators();
    // Only Case or End may follow the header; any other statement there falls out of the loop and
    // is reported as a missing End. A Select with no Case at all is accepted.
    while (isWord(u"case")) {
        ++m_pos;
        SelectStmt::Case c;
        if (acceptWord(u"else")) {
            c.isElse = true;
        } else {
            for (;;) {
                ExprPtr e;
                if (!parseExpression(e))
                    return false;
                c.values.push_back(std::move(e));
                if (!acceptOp(u","))
                    break;
            }
        }
        // A statement may follow the label on its line: `Case 1 x = 2`.
        if (!parseBlock(c.body, {u"case", u"end"}))
            return false;
        // Read before c is moved into the list. Case Else must come last: the loop ends after it,
        // so a later Case is met where End is required.
        bool wasElse = c.isElse;
        s->cases.push_back(std::move(c));
        if (wasElse)
            break;
    }
    if (!isWord(u"end"))
        return fail(err::ExpectedEnd);
    ++m_pos;
    return expectWord(u"select", err::ExpectedSelect);
}

// for ::= 'For' 'Each' name 'In' expression for-body
//       | 'For' name '=' expression 'To' expression ['Step' expression] for-body
bool Parser::parseFor(Block &block)
{
    const Token &start = cur();
    ++m_pos;
    if (acceptWord(u"each")) {
        auto *s = place(new ForEachStmt, start);
        block.emplace_back(s);
        if (cur().kind != TokenKind::Ident || isReserved(cur()))
            return fail(err::ExpectedIdentifier);
        NameExpr *n = makeName(cur());
        // The loop writes to its variable, so the name is marked just like the target of an
        // assignment.
        n->assignedTo = true;
        s->var.reset(n);
        ++m_pos;
        if (!expectWord(u"in", err::ExpectedIn))
            return false;
        if (!parseExpression(s->collection))
            return false;
        return parseForBody(s->body);
    }
    auto *s = place(new ForStmt, start);
    block.emplace_back(s);
    if (cur().kind != TokenKind::Ident || isReserved(cur()))
        return fail(err::ExpectedIdentifier);
    NameExpr *n = makeName(cur());
    n->assignedTo = true;
    s->var.reset(n);
    ++m_pos;
    if (!expectOp(u"=", err::ExpectedEquals))
        return false;
    if (!parseExpression(s->from))
        return false;
    if (!expectWord(u"to", err::ExpectedTo))
        return false;
    if (!parseExpression(s->to))
        return false;
    // Without Step, s->step stays null, and users of the node must allow for that.
    if (acceptWord(u"step") && !parseExpression(s->step))
        return false;
    return parseForBody(s->body);
}

// for-body ::= block 'Next'
// The rest of either For form: the end of the header line, the body up to Next,
// and the counter's name that may follow Next.
bool Parser::parseForBody(Block &body)
{
    if (!expectStatementEnd())
        return false;
    // Raised for the body only and lowered before ok is tested, so the count is right after a
    // failure too. parseExit reads it to accept or refuse `Exit For`.
    ++m_loopDepthFor;
    bool ok = parseBlock(body, {u"next"});
    --m_loopDepthFor;
    if (!ok)
        return false;
    if (!expectWord(u"next", err::ExpectedNext))
        return false;
    if (cur().kind == TokenKind::Ident && !isReserved(cur()))
        ++m_pos;
    return true;
}

// do ::= 'Do' [('While' | 'Until') expression] block 'Loop' [('While' | 'Until') expression]
bool Parser::parseDo(Block &block)
{
    const Token &start = cur();
    ++m_pos;
    auto *s = place(new DoStmt, start);
    block.emplace_back(s);
    // With no condition at either end, cond stays null; that is the plain `Do ... Loop`.
    if (isWord(u"while") || isWord(u"until")) {
        s->until = isWord(u"until");
        ++m_pos;
        if (!parseExpression(s->cond))
            return false;
    }
    if (!expectStatementEnd())
        return false;
    ++m_loopDepthDo;
    bool ok = parseBlock(s->body, {u"loop"});
    --m_loopDepthDo;
    if (!ok)
        return false;
    if (!expectWord(u"loop", err::ExpectedLoop))
        return false;
    if (isWord(u"while") || isWord(u"until")) {
        // A condition may stand at one end only, so `Do While a ... Loop Until b` is refused. For
        // `Do ... Loop Until b` the node ends up with until true and preTest false.
        if (s->cond)
            return fail(err::ExpectedEndOfStatement);
        s->until = isWord(u"until");
        s->preTest = false;
        ++m_pos;
        if (!parseExpression(s->cond))
            return false;
    }
    return true;
}

// while ::= 'While' expression block 'Wend'
bool Parser::parseWhile(Block &block)
{
    const Token &start = cur();
    ++m_pos;
    auto *s = place(new DoStmt, start);
    block.emplace_back(s);
    if (!parseExpression(s->cond))
        return false;
    if (!expectStatementEnd())
        return false;
    s->isWhileWend = true;
    // m_loopDepthDo is not raised although the node is a DoStmt, so `Exit Do` inside While...Wend
    // is legal only if a real Do encloses it.
    bool ok = parseBlock(s->body, {u"wend"});
    if (!ok)
        return false;
    return expectWord(u"wend", err::ExpectedWend);
}

// with ::= 'With' expression block 'End' 'With'
bool Parser::parseWith(Block &block)
{
    const Token &start = cur();
    ++m_pos;
    auto *s = place(new WithStmt, start);
    block.emplace_back(s);
    if (!parseExpression(s->object))
        return false;
    if (!expectStatementEnd())
        return false;
    // Raised after the object expression has been parsed, so in a nested `With .Inner` the leading
    // dot is still read at the outer depth.
    ++m_withDepth;
    bool ok = parseBlock(s->body, {u"end"});
    --m_withDepth;
    if (!ok)
        return false;
    if (!expectWord(u"end", err::ExpectedEnd))
        return false;
    return expectWord(u"with", err::ExpectedWith);
}

// dim ::= name ['(' [bound {',' bound}] ')'] {',' name ['(' [bound {',' bound}] ')']}
bool Parser::parseDim(Block &block)
{
    // The caller has already stepped over the keyword, so the statement is placed at the first
    // name. parseConst works the same way.
    const Token &start = cur();
    auto *s = place(new DimStmt, start);
    block.emplace_back(s);
    for (;;) {
        std::u16string folded, raw;
        const Token &nameTok = cur();
        if (!expectIdentifier(folded, raw))
            return false;
        DimStmt::Item item;
        item.name.reset(makeName(nameTok));
        if (acceptOp(u"(")) {
            item.isArray = true;
            // `Dim a()` gives isArray with no bounds, while `Dim a(3, 4)` gives the bounds 3 and
            // 4.
            if (!isOp(u")")) {
                for (;;) {
                    const Token &boundTok = cur();
                    int32_t bound;
                    if (!parseBoundConstant(bound))
                        return false;
                    // Each bound is wrapped as a literal node holding a Long, even when the token
                    // was an Integer.
                    auto *literal = place(new LiteralExpr, boundTok);
                    literal->value = Variant::longValue(bound);
                    item.bounds.emplace_back(literal);
                    if (!acceptOp(u","))
                        break;
                }
            }
            if (!expectOp(u")", err::ExpectedCloseParen))
                return false;
        }
        declareLocal(folded, raw);
        s->items.push_back(std::move(item));
        if (!acceptOp(u","))
            break;
    }
    return true;
}

// bound ::= an Integer or Long number
bool Parser::parseBoundConstant(int32_t &bound)
{
    // Exactly one Number token is read: a name fails here, and `2 + 1` fails in parseDim at the
    // plus sign. `bound` is written only on success.
    const Token &t = cur();
    if (t.kind != TokenKind::Number || (t.value.tag() != Tag::Integer && t.value.tag() != Tag::Long))
        return fail(err::ExpectedIntegerConstant);
    bound = t.value.tag() == Tag::Integer ? t.value.asInteger() : t.value.asLong();
    ++m_pos;
    return true;
}

// redim ::= 'ReDim' ['Preserve'] name '(' expression {',' expression} ')'
//           {',' name '(' expression {',' expression} ')'}
bool Parser::parseReDim(Block &block)
{
    const Token &start = cur();
    ++m_pos;
    auto *s = place(new ReDimStmt, start);
    block.emplace_back(s);
    // Read once before the list, so Preserve applies to every array in the statement.
    s->preserve = acceptWord(u"preserve");
    for (;;) {
        const Token &nameTok = cur();
        std::u16string folded, raw;
        if (!expectIdentifier(folded, raw))
            return false;
        ReDimStmt::Item item;
        NameExpr *n = makeName(nameTok);
        n->assignedTo = true;
        n->redimTarget = true;
        item.target.reset(n);
        if (!expectOp(u"(", err::ExpectedOpenParen))
            return false;
        // At least one bound is required, so `ReDim a()` fails, unlike `Dim a()`. The bounds are
        // full expressions and not just constants.
        for (;;) {
            ExprPtr e;
            if (!parseExpression(e))
                return false;
            item.bounds.push_back(std::move(e));
            if (!acceptOp(u","))
                break;
        }
        if (!expectOp(u")", err::ExpectedCloseParen))
            return false;
        s->items.push_back(std::move(item));
        if (!acceptOp(u","))
            break;
    }
    return true;
}

// const ::= name '=' expression {',' name '=' expression}
bool Parser::parseConst(Block &block)
{
    const Token &start = cur();
    auto *s = place(new ConstStmt, start);
    // The block owns the node, while topLevelConsts receives a plain pointer to it. The
    // registration comes before the items are parsed, so the entry fills up through that shared
    // node.
    block.emplace_back(s);
    // Outside procedures a constant is known before any statement runs, even
    // one whose declaration sits in a branch that never runs.
    if (!m_proc && !m_class)
        m_unit.topLevelConsts.push_back(s);
    for (;;) {
        const Token &nameTok = cur();
        std::u16string folded, raw;
        if (!expectIdentifier(folded, raw))
            return false;
        std::unique_ptr<NameExpr> n(makeName(nameTok));
        if (!expectOp(u"=", err::ExpectedEquals))
            return false;
        ExprPtr value;
        if (!parseExpression(value))
            return false;
        // Must come before the slot lookup: slotOfName.at throws if the name has no entry yet.
        declareLocal(folded, raw);
        if (m_proc)
            m_proc->constantSlots.push_back(m_proc->slotOfName.at(folded));
        s->items.emplace_back(std::move(n), std::move(value));
        if (!acceptOp(u","))
            break;
    }
    return true;
}

// on-error ::= 'On' 'Error' 'Resume' 'Next' | 'On' 'Error' 'GoTo' '0'
bool Parser::parseOnError(Block &block)
{
    const Token &start = cur();
    ++m_pos;
    if (!expectWord(u"error", err::SyntaxError))
        return false;
    auto *s = place(new OnErrorStmt, start);
    block.emplace_back(s);
    if (acceptWord(u"resume")) {
        if (!expectWord(u"next", err::SyntaxError))
            return false;
        s->resumeNext = true;
        return true;
    }
    if (acceptWord(u"goto")) {
        // Only the Integer literal 0 is accepted, so `On Error GoTo 10` is a syntax error.
        // resumeNext keeps its default here, which is what tells this form from Resume Next.
        if (cur().kind == TokenKind::Number && cur().value.tag() == Tag::Integer && cur().value.asInteger() == 0) {
            ++m_pos;
            return true;
        }
        return fail(err::SyntaxError);
    }
    return fail(err::SyntaxError);
}

// exit ::= 'Exit' ('Do' | 'For' | 'Sub' | 'Function' | 'Property')
bool Parser::parseExit(Block &block)
{
    const Token &start = cur();
    ++m_pos;
    auto *s = place(new ExitStmt, start);
    block.emplace_back(s);
    if (acceptWord(u"do")) {
        // The count covers every enclosing Do, not just the nearest loop, so `Exit Do` from a For
        // inside a Do is accepted. The error is placed at Exit because the cursor has already
        // passed the next word.
        if (m_loopDepthDo == 0)
            return failAt(err::InvalidExit, start);
        s->kind = Flow::ExitDo;
        return true;
    }
    if (acceptWord(u"for")) {
        if (m_loopDepthFor == 0)
            return failAt(err::InvalidExit, start);
        s->kind = Flow::ExitFor;
        return true;
    }
    // Takes three kinds because `Exit Property` fits Get, Let and Set alike; Sub and Function just
    // repeat their single kind. `Exit Sub` in a Function, or outside any procedure, is refused.
    auto procExit = [&](ProcKind a, ProcKind b, ProcKind c) {
        if (!m_proc || (m_proc->kind != a && m_proc->kind != b && m_proc->kind != c))
            return failAt(err::InvalidExit, start);
        s->kind = Flow::ExitProc;
        return true;
    };
    if (acceptWord(u"sub"))
        return procExit(ProcKind::Sub, ProcKind::Sub, ProcKind::Sub);
    if (acceptWord(u"function"))
        return procExit(ProcKind::Function, ProcKind::Function, ProcKind::Function);
    if (acceptWord(u"property"))
        return procExit(ProcKind::PropertyGet, ProcKind::PropertyLet, ProcKind::PropertySet);
    return fail(err::InvalidExit);
}

} // namespace vbs
