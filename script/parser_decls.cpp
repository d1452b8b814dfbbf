/*
 * Turns declarations and whole source texts into the unit's procedures, classes and top-level
 * code. parseUnit splits the text into lines and tokens, then runs a Parser over them as a program
 * or as a single expression. Classes go through parseClass to parseClassBody, which hands each
 * procedure to parseProcedure and records the fields itself. m_proc and m_class say where parsing
 * stands, and name nodes and declarations are bound by them, so they are set before a body is
 * parsed and put back after it.
 */
#include "parser_internal.h"

namespace vbs {

// Inside a procedure the name becomes a slot of it. Elsewhere it goes into two parallel lists,
// which must grow together so that an index finds both the folded and the raw spelling.
void Parser::declareLocal(const std::u16string &folded, const std::u16string &raw)
{
    if (m_proc) {
        m_proc->addSlot(folded);
    } else {
        m_unit.declaredGlobals.push_back(folded);
        m_unit.rawDeclaredGlobals.push_back(raw);
    }
}

// procedure ::= ('Sub' | 'Function' | 'Property' ('Get' | 'Let' | 'Set')) name
//               ['(' [param {',' param}] ')'] newline block 'End' ('Sub' | 'Function' | 'Property')
// param ::= ['ByVal' | 'ByRef'] name ['(' ')']
bool Parser::parseProcedure(ProcKind kind, bool isPublic, bool isDefault, ClassInfo *cls)
{
    // Kept so that errors found only after the header or body still point at the declaration's
    // first word.
    const Token &start = cur();
    const char16_t *ender = u"sub";
    // The kind passed in is overwritten by whichever word matches here, so callers need not know
    // it.
    if (acceptWord(u"sub")) {
        kind = ProcKind::Sub;
    } else if (acceptWord(u"function")) {
        kind = ProcKind::Function;
        ender = u"function";
    } else if (acceptWord(u"property")) {
        ender = u"property";
        if (!cls)
            return failAt(err::MustBeInsideClass, start);
        if (acceptWord(u"get"))
            kind = ProcKind::PropertyGet;
        else if (acceptWord(u"let"))
            kind = ProcKind::PropertyLet;
        else if (acceptWord(u"set"))
            kind = ProcKind::PropertySet;
        else
            return fail(err::ExpectedLetSetOrGet);
    } else {
        return fail(err::ExpectedStatement);
    }
    if (isDefault && !isPublic)
        return failAt(err::DefaultWithoutPublic, start);
    auto proc = std::make_unique<Procedure>();
    proc->kind = kind;
    proc->isPublic = isPublic;
    proc->isDefault = isDefault;
    proc->owner = cls;
    proc->unit = &m_unit;
    proc->line = start.line;
    proc->column = start.column;
    if (!expectIdentifier(proc->name, proc->rawName))
        return false;
    if (acceptOp(u"(")) {
        if (!isOp(u")")) {
            for (;;) {
                Param p;
                if (acceptWord(u"byval"))
                    p.byVal = true;
                else
                    acceptWord(u"byref");
                std::u16string raw;
                if (!expectIdentifier(p.name, raw))
                    return false;
                if (acceptOp(u"(")) {
                    if (!expectOp(u")", err::ExpectedCloseParen))
                        return false;
                    p.isArray = true;
                }
                proc->params.push_back(p);
                if (!acceptOp(u","))
                    break;
            }
        }
        if (!expectOp(u")", err::ExpectedCloseParen))
            return false;
    }
    if ((kind == ProcKind::PropertyLet || kind == ProcKind::PropertySet) && proc->params.empty())
        return failAt(err::PropertyWithoutArgument, start);
    // Parameters are added before the body is parsed, ahead of the slots that declareLocal adds
    // for the body's own declarations.
    for (const Param &p : proc->params)
        proc->addSlot(p.name);
    // The body may start on the header's line: `Sub f() x = 1 End Sub`.
    Procedure *saved = m_proc;
    // makeName gives each name in the body this procedure as its scope. The old value is restored
    // before the result is tested, so a failed body leaves no pointer to a procedure about to be
    // destroyed.
    m_proc = proc.get();
    bool ok = parseBlock(proc->body, {u"end"});
    m_proc = saved;
    if (!ok)
        return false;
    if (!isWord(u"end"))
        return fail(err::ExpectedEnd);
    ++m_pos;
    // The closing word must match the opening one: a Sub ended by End Function fails with
    // ExpectedSub.
    if (!acceptWord(ender))
        return fail(kind == ProcKind::Sub ? err::ExpectedSub : kind == ProcKind::Function ? err::ExpectedFunction : err::ExpectedProperty);
    if (cls) {
        const std::u16string &n = proc->name;
        // Only a Sub gets this role; a Function of the same name is an ordinary method. The Sub is
        // also entered as a member below.
        if ((n == u"class_initialize" || n == u"class_terminate") && kind == ProcKind::Sub) {
            if (!proc->params.empty())
                return failAt(err::InitializeOrTerminateArguments, start);
            (n == u"class_initialize" ? cls->initialize : cls->terminate) = proc.get();
        }
        // Get, Let and Set of one name share a single entry. If Property Get X creates entry 0, a
        // later Property Let X finds 0 and fills in its let pointer.
        int index;
        auto it = cls->memberIndex.find(n);
        if (it == cls->memberIndex.end()) {
            index = int(cls->members.size());
            cls->members.emplace_back();
            cls->memberIndex.emplace(n, index);
        } else {
            index = it->second;
        }
        ClassMemberInfo &m = cls->members[size_t(index)];
        if (m.kind == ClassMemberInfo::Kind::Field && m.field >= 0)
            return failAt(err::NameRedefined, start);
        m.isPublic = isPublic;
        switch (kind) {
        case ProcKind::PropertyGet: m.kind = ClassMemberInfo::Kind::Property; m.get = proc.get(); break;
        case ProcKind::PropertyLet: m.kind = ClassMemberInfo::Kind::Property; m.let = proc.get(); break;
        case ProcKind::PropertySet: m.kind = ClassMemberInfo::Kind::Property; m.set = proc.get(); break;
        default: m.kind = ClassMemberInfo::Kind::Method; m.method = proc.get(); break;
        }
        // A negative defaultMember means none is chosen yet. Repeating Default on the same entry
        // is allowed, so the Get and Let of one property may both carry it.
        if (isDefault) {
            if (cls->defaultMember >= 0 && cls->defaultMember != index)
                return failAt(err::MultipleDefaults, start);
            cls->defaultMember = index;
        }
        // Ownership moves only now, but the raw pointers stored above stay valid, because moving a
        // unique_ptr does not move the procedure.
        cls->procedures.push_back(std::move(proc));
    } else {
        m_unit.procedures.push_back(std::move(proc));
    }
    return true;
}

// class ::= 'Class' name newline class-body
bool Parser::parseClass()
{
    // Steps over the current word without testing it, so the caller must already have seen Class.
    ++m_pos;
    auto cls = std::make_unique<ClassInfo>();
    if (!expectIdentifier(cls->name, cls->rawName))
        return false;
    if (!expectStatementEnd())
        return false;
    m_class = cls.get();
    bool ok = parseClassBody(*cls);
    m_class = nullptr;
    if (!ok)
        return false;
    // The unit receives the class only once its body has parsed; on failure the class is destroyed
    // along with its member pointers.
    m_unit.classes.push_back(std::move(cls));
    return true;
}

// class-body ::= {('Public' | 'Private') ['Default'] procedure | ['Default'] procedure
//                 | ('Public' | 'Private' | 'Dim') field {',' field}} 'End' 'Class'
// field ::= name ['(' [bound {',' bound}] ')']
bool Parser::parseClassBody(ClassInfo &cls)
{
    for (;;) {
        skipSeparators();
        if (cur().kind == TokenKind::End)
            return fail(err::ExpectedEnd);
        if (isWord(u"end")) {
            ++m_pos;
            return expectWord(u"class", err::ExpectedClass) && expectStatementEnd();
        }
        bool isPublic = true;
        bool hadScope = false;
        const Token &declStart = cur();
        if (isWord(u"private") || isWord(u"public")) {
            isPublic = isWord(u"public");
            hadScope = true;
            ++m_pos;
        }
        bool isDefault = acceptWord(u"default");
        // Property counts only when Get, Let or Set follows, so `Public Property` declares a field
        // of that name.
        if (isWord(u"sub") || isWord(u"function") || isPropertyDecl()) {
            // isPublic is true even when no scope word was written, so hadScope is needed to
            // refuse a bare `Default Sub f`.
            if (isDefault && !(hadScope && isPublic))
                return failAt(err::DefaultWithoutPublic, declStart);
            if (!parseProcedure(ProcKind::Sub, isPublic, isDefault, &cls))
                return false;
            if (!expectStatementEnd())
                return false;
            continue;
        }
        if (isDefault)
            return fail(err::DefaultOnlyOnPropertyGet);
        if (!hadScope && !acceptWord(u"dim"))
            return fail(err::ExpectedStatement);
        if (hadScope && isWord(u"dim"))
            return fail(err::ExpectedIdentifier);
        // Fields: names with optional constant bounds.
        for (;;) {
            FieldDecl f;
            f.isPublic = isPublic;
            std::u16string raw;
            if (!expectIdentifier(f.name, raw))
                return false;
            if (acceptOp(u"(")) {
                f.isArray = true;
                // Empty parentheses leave bounds empty with isArray set, while `a(2, 3)` stores 2
                // and 3.
                while (!isOp(u")")) {
                    int32_t bound;
                    if (!parseBoundConstant(bound))
                        return false;
                    f.bounds.push_back(bound);
                    if (!acceptOp(u","))
                        break;
                }
                if (!expectOp(u")", err::ExpectedCloseParen))
                    return false;
            }
            if (cls.memberIndex.count(f.name))
                return fail(err::NameRedefined);
            ClassMemberInfo m;
            m.kind = ClassMemberInfo::Kind::Field;
            // Two indexes are in play: m.field points into fields, memberIndex into members. After
            // one method, a first field gets field 0 but member 1. Both sizes must be read before
            // the pushes.
            m.field = int(cls.fields.size());
            m.isPublic = isPublic;
            cls.memberIndex.emplace(f.name, int(cls.members.size()));
            cls.members.push_back(m);
            cls.fields.push_back(std::move(f));
            if (!acceptOp(u","))
                break;
        }
        if (!expectStatementEnd())
            return false;
    }
}

// program ::= block end-of-text
bool Parser::parseProgram()
{
    // m_proc stays null for top-level code, so declareLocal records its names as globals, not as
    // slots of this procedure.
    m_unit.topLevel = std::make_unique<Procedure>();
    m_unit.topLevel->kind = ProcKind::TopLevel;
    m_unit.topLevel->unit = &m_unit;
    skipSeparators();
    if (!parseBlock(m_unit.topLevel->body, {}))
        return false;
    if (cur().kind != TokenKind::End)
        return fail(err::ExpectedStatement);
    return true;
}

bool parseUnit(std::u16string_view source, Unit &unit, const ParseOptions &options, CompileError &error,
               std::unique_ptr<Expr> *expression)
{
    // The lines are views into this copy, not into the caller's text, so unit.source must not
    // change while they are in use.
    unit.source = std::u16string(source);
    std::u16string_view text = unit.source;
    size_t begin = 0;
    // Running to i == size stores the last line even without a line break. For "a\r\nb", i = 1
    // stores "a" and skips the \n, begin becomes 3, and i = 4 stores "b". Empty text gives one
    // empty line.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            unit.lines.push_back(text.substr(begin, i - begin));
            if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            begin = i + 1;
        }
    }
    std::vector<Token> tokens;
    if (!tokenize(text, tokens, error))
        return false;
    Parser parser(tokens, unit, options);
    bool ok;
    // Without a place to put the expression, the text is parsed as a program even if
    // expressionOnly is set.
    if (options.expressionOnly && expression) {
        ok = parser.parseSingleExpression(*expression);
    } else {
        ok = parser.parseProgram();
    }
    if (!ok)
        error = parser.error();
    return ok;
}

} // namespace vbs
