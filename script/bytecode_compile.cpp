// Compiling bound bodies into bytecode (bytecode.h).

#include "bytecode.h"

#include "builtins.h"
#include "interpreter.h"

#include <algorithm>
#include <optional>

namespace vbs {

namespace {

// A subtree deeper than this is left to the tree, which keeps the compiler's own
// recursion short whatever the parser let through.
constexpr int MaxDepth = 48;
// Registers and statements are numbered in 16 bits; a body that needs more runs
// by its tree.
constexpr size_t MaxNumber = UINT16_MAX;
// Nested For loops that count in the compiled code; deeper ones run by the tree.
constexpr uint16_t MaxLoops = 8;

// What compiling an expression gave: where its value is, and whether evaluating
// it may run script code (and so change a variable read in place).
struct Value {
    Operand where;
    bool runsCode = false;
};

class Compiler {
public:
    // `owner`: the procedure whose body this is, which its own name calls.
    Compiler(BodyCode &out, Procedure &owner) : m_out(out), m_owner(owner) {}

    bool body(const Block &block)
    {
        this->block(block);
        // A compound statement that closes the body, with no register of its
        // own to empty, ends it with its End.
        if (!m_out.code.empty() && m_out.code.back().code == Code::End) {
            m_out.code.back().code = Code::EndFinish;
            // The statements that end the body go on there when they end
            // another way (an error resumed, an Exit), not past the code.
            int32_t last = here() - 1;
            for (StatementInfo &info : m_out.statements) {
                if (info.next > last)
                    info.next = last;
            }
        } else {
            Instruction finish;
            finish.code = Code::Finish;
            emit(finish);
        }
        // A jump to the body's end ends it where it is.
        for (Instruction &in : m_out.code) {
            if (in.code == Code::Jump && isFinish(m_out.code[size_t(in.target)].code))
                in = m_out.code[size_t(in.target)];
        }
        for (size_t i = 0; i < m_out.code.size(); ++i) {
            if (m_out.code[i].target >= 0)
                m_out.code[i].jump = m_out.code[i].target - int32_t(i);
        }
        return m_fits && m_out.statements.size() < MaxNumber;
    }

    static bool isFinish(Code c) { return c == Code::Finish || c == Code::EndFinish; }

    // Whether the code makes script calls itself (Code::Call, CallInPlace).
    bool calls() const { return m_calls; }

private:
    BodyCode &m_out;
    Procedure &m_owner;
    bool m_calls = false;
    uint16_t m_stmt = 0;        // the statement being compiled
    size_t m_nextRegister = 0;  // the first free register
    uint16_t m_loopDepth = 0;
    // Where Exit For and Exit Do go: the jumps to patch with each loop's end,
    // and the statements inside each loop run by their nodes, whose own Exit
    // For or Exit Do go there too.
    std::vector<std::vector<size_t> *> m_exitFor, m_exitDo;
    std::vector<std::vector<uint16_t>> m_pendingExitFor, m_pendingExitDo;
    bool m_fits = true;

    int32_t here() const { return int32_t(m_out.code.size()); }

    size_t emit(Instruction in)
    {
        in.stmt = m_stmt;
        m_out.code.push_back(in);
        return m_out.code.size() - 1;
    }

    // ---- statements ----

    void block(const Block &block)
    {
        for (const StmtPtr &s : block)
            statement(*s);
    }

    void statement(Stmt &s)
    {
        uint16_t saved = m_stmt;
        size_t savedRegister = m_nextRegister;
        m_stmt = uint16_t(m_out.statements.size());
        if (m_out.statements.size() >= MaxNumber)
            m_fits = false;
        StatementInfo info;
        info.node = &s;
        info.firstRegister = uint16_t(m_nextRegister);
        info.exitFor = -1;
        info.exitDo = -1;
        m_out.statements.push_back(info);

        if (auto *a = dynamic_cast<AssignStmt *>(&s)) {
            assignment(*a);
        } else if (auto *i = dynamic_cast<IfStmt *>(&s)) {
            ifStatement(*i);
        } else if (auto *f = dynamic_cast<ForStmt *>(&s); f && m_loopDepth < MaxLoops) {
            forStatement(*f);
        } else if (auto *fe = dynamic_cast<ForEachStmt *>(&s)) {
            forEachStatement(*fe);
        } else if (auto *d = dynamic_cast<DoStmt *>(&s)) {
            doStatement(*d);
        } else if (auto *e = dynamic_cast<ExitStmt *>(&s)) {
            exitStatement(*e);
        } else if (auto *c = dynamic_cast<CallStmt *>(&s); c && callStatement(*c)) {
            // compiled
        } else {
            Instruction in;
            in.code = Code::Exec;
            in.node = static_cast<Stmt *>(&s);
            emit(in);
        }
        StatementInfo &done = m_out.statements[m_stmt];
        done.next = here();
        // A statement run by its node may end in Exit For or Exit Do of a loop
        // compiled around it; the loops patch these when their ends are known.
        done.exitFor = m_exitFor.empty() ? -1 : -2;
        done.exitDo = m_exitDo.empty() ? -1 : -2;
        if (!m_exitFor.empty())
            m_pendingExitFor.back().push_back(m_stmt);
        if (!m_exitDo.empty())
            m_pendingExitDo.back().push_back(m_stmt);
        m_stmt = saved;
        m_nextRegister = savedRegister;
    }

    void assignment(AssignStmt &a)
    {
        size_t first = m_nextRegister;
        Value v = value(*a.value, 0);
        if (!a.isSet && a.target->exprKind == ExprKind::Member) {
            if (std::optional<Operand> object = memberObject(static_cast<MemberExpr &>(*a.target))) {
                // `object.Name = value`: MemberLet, then the end of the statement.
                Instruction let;
                let.code = Code::MemberLet;
                let.node = static_cast<Stmt *>(&a);
                let.a = *object;
                let.dst = newRegister(false);
                let.firstArg = uint32_t(m_out.arguments.size());
                let.argCount = 1;
                m_out.arguments.push_back({v.where, false});
                m_calls = true;
                emit(let);
                end(first, m_nextRegister - first);
                return;
            }
        }
        Instruction in;
        in.code = Code::Assign;
        in.node = &a;
        in.a = v.where;
        if (!a.isSet && a.target->exprKind == ExprKind::Call) {
            // `name(index) = value` on a variable, its index running no code
            // (which could replace the array): StoreElement.
            auto &c = static_cast<CallExpr &>(*a.target);
            if (c.target->exprKind == ExprKind::Name && isVariable(static_cast<NameExpr &>(*c.target))
                && c.args.size() == 1 && c.args[0] && runsNoCode(*c.args[0], 0)) {
                in.code = Code::StoreElement;
                in.b = value(*c.args[0], 0).where;
                in.dst = name(static_cast<NameExpr &>(*c.target)).where;
            }
        }
        if (!a.isSet && a.target->exprKind == ExprKind::Name) {
            auto &target = static_cast<NameExpr &>(*a.target);
            if (target.kind == BindKind::Local && isVariable(target)) {
                in.code = Code::StoreLocal;
                in.b = name(target).where;
                if (storesItself(v, in.b, nullptr, a, first))
                    return;
            } else if (target.kind == BindKind::ReturnValue) {
                // A function's result is its frame's slot 0.
                in.code = Code::StoreLocal;
                in.b.base = Operand::Base::Locals;
                in.b.offset = 0;
                if (storesItself(v, in.b, nullptr, a, first))
                    return;
            } else if (target.kind == BindKind::Global && isVariable(target)) {
                in.code = Code::StoreGlobal;
                in.global = target.global;
                if (storesItself(v, name(target).where, target.global, a, first))
                    return;
            } else if (target.kind == BindKind::Field && isVariable(target)) {
                if (storesItself(v, name(target).where, nullptr, a, first))
                    return;
            }
        }
        clears(in, first);
        emit(in);
    }

    // When value `v` of assignment `a` is the result of the arithmetic
    // instruction just emitted, that instruction becomes its To form, which
    // writes `variable` (with `global`, the global it is) itself and ends the
    // statement.
    bool storesItself(const Value &v, const Operand &variable, GlobalEntry *global, AssignStmt &a, size_t first)
    {
        if (m_out.code.empty() || v.where.base != Operand::Base::Registers)
            return false;
        Instruction &last = m_out.code.back();
        Code to = toForm(last.code);
        if (to == Code::Finish || last.dst.base != Operand::Base::Registers || last.dst.offset != v.where.offset)
            return false;
        last.code = to;
        last.dst = variable;
        last.global = global;
        last.node = &a;
        clears(last, first);
        return true;
    }

    // The To form of an arithmetic instruction; Finish: none.
    static Code toForm(Code c)
    {
        switch (c) {
        case Code::Add: return Code::AddTo;
        case Code::Sub: return Code::SubTo;
        case Code::Mul: return Code::MulTo;
        case Code::Div: return Code::DivTo;
        case Code::IntDiv: return Code::IntDivTo;
        case Code::Mod: return Code::ModTo;
        case Code::AddK: return Code::AddKTo;
        case Code::SubK: return Code::SubKTo;
        case Code::MulK: return Code::MulKTo;
        case Code::IntDivK: return Code::IntDivKTo;
        case Code::ModK: return Code::ModKTo;
        default: return Code::Finish;
        }
    }

    // The registers an expression used from `first`, which its consumer empties.
    void clears(Instruction &in, size_t first)
    {
        in.clearFirst = uint16_t(first);
        in.clearCount = uint16_t(m_nextRegister - first);
        m_nextRegister = first;
    }

    // A condition and the jump on it; `onFailure` (or -1): where to go on when
    // the condition fails under On Error Resume Next. Returns the jump to patch.
    size_t conditionJump(Expr &cond, Code jump, bool swallow)
    {
        size_t first = m_nextRegister;
        size_t start = m_out.code.size();
        Value c = value(cond, 0);
        Instruction in;
        in.code = jump;
        in.a = c.where;
        if (m_out.code.size() > start && fusedJump(m_out.code.back().code) != Code::Finish) {
            // A comparison that only decides the jump: one instruction for both.
            Instruction compare = m_out.code.back();
            m_out.code.pop_back();
            in.code = fusedJump(compare.code);
            in.op = compare.op;
            in.a = compare.a;
            in.b = compare.b;
            in.jumpWhen = jump == Code::JumpIfTrue;
            withWholeLiteral(in);
        }
        clears(in, first);
        size_t at = emit(in);
        if (swallow) {
            // Failing, the condition counts as having let the run in: the
            // instruction after the jump.
            for (size_t k = start; k <= at; ++k)
                m_out.code[k].onFailure = int32_t(at + 1);
        }
        return at;
    }

    // The jump that does comparison `c`'s work as well; Finish: none.
    static Code fusedJump(Code c)
    {
        switch (c) {
        case Code::Eq: return Code::JumpEq;
        case Code::Ne: return Code::JumpNe;
        case Code::Lt: return Code::JumpLt;
        case Code::Gt: return Code::JumpGt;
        case Code::Le: return Code::JumpLe;
        case Code::Ge: return Code::JumpGe;
        default: return Code::Finish;
        }
    }

    void patch(size_t jump, int32_t target) { m_out.code[jump].target = target; }

    // The end of a compound statement, which empties `registers` of its own.
    void end(size_t firstRegister = 0, size_t registers = 0)
    {
        Instruction in;
        in.code = registers ? Code::EndClear : Code::End;
        in.clearFirst = uint16_t(firstRegister);
        in.clearCount = uint16_t(registers);
        emit(in);
    }

    // `Name args` or `Call Name(args)` of one of the program's procedures; false:
    // the statement runs by its node.
    bool callStatement(CallStmt &s)
    {
        if (s.call->exprKind != ExprKind::Call)
            return false;
        auto &c = static_cast<CallExpr &>(*s.call);
        if (c.args.empty() && !c.parens)
            return false;
        size_t first = m_nextRegister;
        if (!scriptCall(c, 0, true))
            return false;
        // The result, if any, goes with the arguments' registers.
        end(first, m_nextRegister - first);
        return true;
    }

    void ifStatement(IfStmt &s)
    {
        std::vector<size_t> toEnd;
        for (auto &[cond, body] : s.branches) {
            size_t skip = conditionJump(*cond, Code::JumpIfFalse, true);
            block(body);
            Instruction jump;
            jump.code = Code::Jump;
            toEnd.push_back(emit(jump));
            patch(skip, here());
        }
        block(s.elseBlock);
        for (size_t j : toEnd)
            patch(j, here());
        end();
    }

    // Runs `body` as a loop's body, whose Exit For (or Exit Do) go to the end.
    void loopBody(const Block &body, bool isFor, bool catchesExitDo, std::vector<size_t> &exits)
    {
        auto &stack = isFor ? m_exitFor : m_exitDo;
        auto &pending = isFor ? m_pendingExitFor : m_pendingExitDo;
        bool catches = isFor || catchesExitDo;
        if (catches) {
            stack.push_back(&exits);
            pending.emplace_back();
        }
        block(body);
        if (catches)
            stack.pop_back();
    }

    // Sets the end of a loop as where its exits go on.
    void closeLoop(bool isFor, std::vector<size_t> &exits, int32_t endPc)
    {
        for (size_t j : exits)
            patch(j, endPc);
        auto &pending = isFor ? m_pendingExitFor : m_pendingExitDo;
        for (uint16_t k : pending.back()) {
            if (isFor)
                m_out.statements[k].exitFor = endPc;
            else
                m_out.statements[k].exitDo = endPc;
        }
        pending.pop_back();
    }

    void forStatement(ForStmt &s)
    {
        uint16_t loop = m_loopDepth++;
        m_out.loops = std::max<uint16_t>(m_out.loops, m_loopDepth);
        Instruction begin;
        begin.code = Code::ForBegin;
        begin.node = &s;
        begin.loop = loop;
        size_t beginAt = emit(begin);
        Instruction test;
        test.code = Code::ForTest;
        test.loop = loop;
        test.node = &s;
        size_t testAt = emit(test);
        std::vector<size_t> exits;
        loopBody(s.body, true, false, exits);
        Instruction next;
        next.code = Code::ForNext;
        next.loop = loop;
        next.node = &s;
        next.target = int32_t(testAt);
        emit(next);
        closeForLoop(beginAt, testAt, exits, 0, 0);
        --m_loopDepth;
    }

    // The end of a For or For Each loop, where its first step and its test go
    // on when there is no pass (more) to make, as its exits do.
    void closeForLoop(size_t beginAt, size_t testAt, std::vector<size_t> &exits, size_t firstRegister,
                      size_t registers)
    {
        int32_t endPc = here();
        patch(beginAt, endPc);
        patch(testAt, endPc);
        closeLoop(true, exits, endPc);
        end(firstRegister, registers);
    }

    void forEachStatement(ForEachStmt &s)
    {
        size_t first = m_nextRegister;
        Instruction begin;
        begin.code = Code::ForEachBegin;
        begin.node = &s;
        begin.dst = newRegister(false);
        begin.b = newRegister(false);
        size_t beginAt = emit(begin);
        Instruction next;
        next.code = Code::ForEachNext;
        next.node = &s;
        next.a = begin.dst;
        next.b = begin.b;
        size_t nextAt = emit(next);
        std::vector<size_t> exits;
        loopBody(s.body, true, false, exits);
        Instruction back;
        back.code = Code::LoopBack;
        back.target = int32_t(nextAt);
        emit(back);
        closeForLoop(beginAt, nextAt, exits, first, 2);
    }

    void doStatement(DoStmt &s)
    {
        // While/Wend has no Exit of its own: an Exit Do inside it leaves the Do around it.
        bool catchesExitDo = !s.isWhileWend;
        int32_t top = here();
        size_t preJump = SIZE_MAX;
        if (s.cond && s.preTest)
            preJump = conditionJump(*s.cond, s.until ? Code::JumpIfTrue : Code::JumpIfFalse, true);
        std::vector<size_t> exits;
        loopBody(s.body, false, catchesExitDo, exits);
        size_t postJump = SIZE_MAX;
        if (s.cond && !s.preTest) {
            Instruction tick;
            tick.code = Code::Tick;
            emit(tick);
            postJump = conditionJump(*s.cond, s.until ? Code::JumpIfTrue : Code::JumpIfFalse, false);
        }
        Instruction back;
        back.code = Code::LoopBack;
        back.target = top;
        if (postJump != SIZE_MAX) {
            // `Loop While c`: round again when c holds.
            Instruction &again = m_out.code[postJump];
            if (again.code == Code::JumpIfTrue || again.code == Code::JumpIfFalse)
                again.code = s.until ? Code::JumpIfFalse : Code::JumpIfTrue;
            else
                again.jumpWhen = !s.until;
            again.target = top;
        } else {
            emit(back);
        }
        int32_t endPc = here();
        if (preJump != SIZE_MAX)
            patch(preJump, endPc);
        if (catchesExitDo)
            closeLoop(false, exits, endPc);
        end();
    }

    void exitStatement(ExitStmt &s)
    {
        Instruction in;
        if (s.kind == Flow::ExitFor && !m_exitFor.empty()) {
            in.code = Code::Jump;
            m_exitFor.back()->push_back(emit(in));
        } else if (s.kind == Flow::ExitDo && !m_exitDo.empty()) {
            in.code = Code::Jump;
            m_exitDo.back()->push_back(emit(in));
        } else if (s.kind == Flow::ExitProc) {
            in.code = Code::Return;
            emit(in);
        } else {
            in.code = Code::Exec;
            in.node = static_cast<Stmt *>(&s);
            emit(in);
        }
    }

    // ---- expressions ----

    Value value(Expr &e, int depth)
    {
        if (depth > MaxDepth)
            return evaluated(e);
        if (e.exprKind == ExprKind::Literal)
            return {fixed(&static_cast<LiteralExpr &>(e).value, true), false};
        if (e.exprKind == ExprKind::Name)
            return name(static_cast<NameExpr &>(e));
        if (auto *b = dynamic_cast<BinaryExpr *>(&e))
            return binary(*b, depth);
        if (auto *u = dynamic_cast<UnaryExpr *>(&e)) {
            Value operand = value(*u->operand, depth + 1);
            Instruction in;
            in.code = Code::Unary;
            in.op = u->op;
            in.a = operand.where;
            return {result(in, u->isLiteral()), operand.runsCode};
        }
        if (auto *p = dynamic_cast<ParenExpr *>(&e)) {
            // `(x)` has x's value but is no literal any more.
            Value inner = value(*p->inner, depth + 1);
            inner.where.literal = false;
            return inner;
        }
        if (e.exprKind == ExprKind::Member) {
            auto &m = static_cast<MemberExpr &>(e);
            if (std::optional<Operand> object = memberObject(m)) {
                Instruction get;
                get.code = Code::MemberGet;
                get.node = static_cast<Expr *>(&m);
                get.a = *object;
                m_calls = true;
                return {result(get, false), true};
            }
            return evaluated(e);
        }
        if (e.exprKind == ExprKind::Call) {
            auto &c = static_cast<CallExpr &>(e);
            if (std::optional<Value> called = scriptCall(c, depth))
                return *called;
            return call(c);
        }
        return evaluated(e);
    }

    static Operand fixed(const void *where, bool literal)
    {
        Operand o;
        o.base = Operand::Base::Fixed;
        o.literal = literal;
        o.offset = reinterpret_cast<uintptr_t>(where);
        return o;
    }

    // A name read in place.
    static bool isVariable(const NameExpr &n)
    {
        if (n.index < 0 || size_t(n.index) >= MaxNumber)
            return false;
        return n.kind == BindKind::Local || n.kind == BindKind::Field || (n.kind == BindKind::Global && !n.global->proc);
    }

    // Whether a name given to a by-reference parameter goes by reference: a
    // variable does, as the tree's storage() gives it; a host's named object
    // or a constant (a global one, a local one) goes by value.
    static bool passesByReference(const NameExpr &n)
    {
        return isVariable(n) && !n.localConstant && (n.kind != BindKind::Global || n.global->isPlainVariable());
    }

    // A variable or a constant read in place; any other name is evaluated.
    Value name(NameExpr &n)
    {
        if (n.kind == BindKind::Constant)
            return {fixed(n.constant, true), false};
        if (!isVariable(n))
            return evaluated(n);
        if (n.kind == BindKind::Global) {
            m_out.readsGlobals = true;
            return {fixed(&n.global->value, false), false};
        }
        Operand o;
        o.base = n.kind == BindKind::Local ? Operand::Base::Locals : Operand::Base::Fields;
        o.offset = uintptr_t(n.index) * sizeof(Variant);
        m_out.readsFields = m_out.readsFields || n.kind == BindKind::Field;
        return {o, false};
    }

    Value binary(BinaryExpr &b, int depth)
    {
        Value left = value(*b.lhs, depth + 1);
        size_t rightStart = m_out.code.size();
        Value right = value(*b.rhs, depth + 1);
        if (right.runsCode && left.where.base != Operand::Base::Registers) {
            // The tree takes the left value before the right side runs. (Only
            // instructions of this expression follow rightStart: no jump points
            // past it yet.)
            Instruction copy;
            copy.code = Code::Copy;
            copy.stmt = m_stmt;
            copy.a = left.where;
            copy.dst = newRegister(copy.a.literal);
            m_out.code.insert(m_out.code.begin() + std::ptrdiff_t(rightStart), copy);
            left.where = copy.dst;
        }
        Instruction in;
        in.code = codeOf(b.op);
        in.op = b.op;
        in.a = left.where;
        in.b = right.where;
        withWholeLiteral(in);
        return {result(in, false), left.runsCode || right.runsCode};
    }

    // Makes `in` its K form when its b is an Integer or Long literal.
    static void withWholeLiteral(Instruction &in)
    {
        if (in.b.base != Operand::Base::Fixed || !in.b.literal)
            return;
        const auto &literal = *reinterpret_cast<const Variant *>(in.b.offset);
        if (literal.tag() != Tag::Integer && literal.tag() != Tag::Long)
            return;
        bool divides = in.code == Code::IntDiv || in.code == Code::Mod;
        if (divides && (literal.asWhole() == 0 || literal.asWhole() == -1))
            return;
        Code k = Code::Finish;
        switch (in.code) {
        case Code::Add: k = Code::AddK; break;
        case Code::Sub: k = Code::SubK; break;
        case Code::Mul: k = Code::MulK; break;
        case Code::IntDiv: k = Code::IntDivK; break;
        case Code::Mod: k = Code::ModK; break;
        case Code::JumpEq: k = Code::JumpEqK; break;
        case Code::JumpNe: k = Code::JumpNeK; break;
        case Code::JumpLt: k = Code::JumpLtK; break;
        case Code::JumpGt: k = Code::JumpGtK; break;
        case Code::JumpLe: k = Code::JumpLeK; break;
        case Code::JumpGe: k = Code::JumpGeK; break;
        default: return;
        }
        in.code = k;
        in.whole = literal.asWhole();
        in.wholeIsLong = literal.tag() == Tag::Long;
    }

    static Code codeOf(Op op)
    {
        switch (op) {
        case Op::Add: return Code::Add;
        case Op::Sub: return Code::Sub;
        case Op::Mul: return Code::Mul;
        case Op::Div: return Code::Div;
        case Op::IntDiv: return Code::IntDiv;
        case Op::Mod: return Code::Mod;
        case Op::Eq: return Code::Eq;
        case Op::Ne: return Code::Ne;
        case Op::Lt: return Code::Lt;
        case Op::Gt: return Code::Gt;
        case Op::Le: return Code::Le;
        case Op::Ge: return Code::Ge;
        default: return Code::Binary;
        }
    }

    // `name(args)` calling one of the program's procedures, which the run makes
    // itself (CallBegin, the arguments, Call). None: the name is no such
    // procedure's, or the call is one the tree makes its own way (an omitted
    // argument, another count of arguments, a by-reference parameter given an
    // array element or a name that is no variable).
    std::optional<Value> scriptCall(CallExpr &c, int depth, bool dropsResult = false)
    {
        if (c.target->exprKind == ExprKind::Member)
            return memberCall(c, depth, dropsResult);
        if (c.target->exprKind != ExprKind::Name)
            return std::nullopt;
        auto &target = static_cast<NameExpr &>(*c.target);
        Procedure *proc = target.kind == BindKind::Global ? target.global->proc
                        : target.kind == BindKind::ReturnValue ? &m_owner : nullptr;
        if (!proc || c.args.size() != proc->params.size() || c.args.size() >= MaxNumber)
            return std::nullopt;
        for (size_t i = 0; i < c.args.size(); ++i) {
            Expr *arg = c.args[i].get();
            if (!arg)
                return std::nullopt;
            if (proc->params[i].byVal)
                continue;
            if (arg->exprKind == ExprKind::Call)
                return std::nullopt;
            if (arg->exprKind == ExprKind::Name) {
                auto &n = static_cast<NameExpr &>(*arg);
                if (!isVariable(n) && n.kind != BindKind::Constant)
                    return std::nullopt;
            }
        }
        m_calls = true;
        size_t beginAt = m_out.code.size();

        // The arguments in order; one that runs code may change a variable an
        // earlier argument passes by value, which the tree had read by then:
        // such a variable is copied first (from the last, so that positions
        // still to be used stay put).
        std::vector<Argument> args(c.args.size());
        std::vector<size_t> starts(c.args.size());
        std::vector<bool> runs(c.args.size());
        for (size_t i = 0; i < c.args.size(); ++i) {
            Expr &arg = *c.args[i];
            starts[i] = m_out.code.size();
            if (!proc->params[i].byVal && arg.exprKind == ExprKind::Name
                && passesByReference(static_cast<NameExpr &>(arg))) {
                args[i] = {name(static_cast<NameExpr &>(arg)).where, true};
                continue;
            }
            Value v = value(arg, depth + 1);
            args[i].where = v.where;
            runs[i] = v.runsCode;
        }
        bool laterRuns = false;
        for (size_t i = c.args.size(); i-- > 0;) {
            Argument &a = args[i];
            if (laterRuns && !a.byRef && !a.where.literal && a.where.base != Operand::Base::Registers) {
                Instruction copy;
                copy.code = Code::Copy;
                copy.stmt = m_stmt;
                copy.a = a.where;
                copy.dst = newRegister(false);
                m_out.code.insert(m_out.code.begin() + std::ptrdiff_t(starts[i + 1]), copy);
                a.where = copy.dst;
            }
            laterRuns = laterRuns || runs[i];
        }

        // The result goes to the first register an argument leaves (the call
        // moves it out), or else to a register of its own.
        Operand result;
        auto inRegister = std::find_if(args.begin(), args.end(), [](const Argument &a) {
            return !a.byRef && a.where.base == Operand::Base::Registers;
        });
        if (inRegister != args.end()) {
            result = inRegister->where;
            result.literal = false;
        } else {
            result = newRegister(false);
        }
        Instruction call;
        call.code = Code::Call;
        call.node = static_cast<Expr *>(&c);
        call.global = target.kind == BindKind::Global ? target.global : nullptr;
        call.proc = proc;
        call.dst = result;
        // (A procedure outside a class always runs without Me.)
        call.withMe = target.kind == BindKind::ReturnValue && proc->owner;
        if (std::find(runs.begin(), runs.end(), true) == runs.end())
            overlapFrame(call, args, starts);
        // Arguments that run code may make the name mean something else
        // before the call: then the check comes first.
        emitCall(call, args, beginAt, laterRuns ? Code::CallBegin : Code::Finish);
        return Value{call.dst, true};
    }

    // The object of `object.Name` when it is a variable or a host's named
    // object (a form, a control), read in place (the member instructions'
    // operand); none: the member runs by its node.
    std::optional<Operand> memberObject(MemberExpr &m)
    {
        if (!m.object || m.object->exprKind != ExprKind::Name)
            return std::nullopt;
        auto &n = static_cast<NameExpr &>(*m.object);
        if (!isVariable(n))
            return std::nullopt;
        return name(n).where;
    }

    // `object.Name(args)` (or `object.Name args`, the result dropped) on a
    // variable: MemberCall runs a script class's method or property in this
    // loop, its arguments passed by reference where its parameters say so. Only
    // arguments that run no code and are no calls or array elements (which go
    // by reference otherwise, see canEvalIntoFrame) are compiled; when one may
    // raise an error, MemberBegin first finds the member, so that a missing
    // object fails first, as in the tree.
    std::optional<Value> memberCall(CallExpr &c, int depth, bool dropsResult)
    {
        auto &m = static_cast<MemberExpr &>(*c.target);
        std::optional<Operand> object = memberObject(m);
        if (!object || c.args.size() >= MaxNumber)
            return std::nullopt;
        bool leavesOnly = true;
        for (const ExprPtr &arg : c.args) {
            if (!arg || !runsNoCode(*arg, depth + 1))
                return std::nullopt;
            leavesOnly = leavesOnly && isLeaf(*arg);
        }
        m_calls = true;
        size_t beginAt = m_out.code.size();
        std::vector<Argument> args(c.args.size());
        for (size_t i = 0; i < c.args.size(); ++i) {
            Expr &arg = *c.args[i];
            bool byRef = arg.exprKind == ExprKind::Name && passesByReference(static_cast<NameExpr &>(arg));
            args[i] = {value(arg, depth + 1).where, byRef};
        }
        Instruction call;
        call.code = Code::MemberCall;
        call.node = static_cast<Expr *>(&c);
        call.a = *object;
        call.dst = newRegister(false);
        call.dropsResult = dropsResult;
        emitCall(call, args, beginAt, leavesOnly ? Code::Finish : Code::MemberBegin);
        return Value{call.dst, true};
    }

    // Makes `call`, whose arguments (beginning at instructions `starts`) run
    // no code, a CallInPlace: the callee's frame begins at registers taken
    // now, after every one the arguments used, so that it runs over none that
    // holds anything; an argument whose last instruction made its value writes
    // it into its parameter's slot instead.
    void overlapFrame(Instruction &call, std::vector<Argument> &args, const std::vector<size_t> &starts)
    {
        call.dst = newRegister(false);
        call.code = Code::CallInPlace;
        for (size_t i = 0; i < args.size(); ++i) {
            Operand slot = newRegister(false);
            Argument &a = args[i];
            size_t end = i + 1 < args.size() ? starts[i + 1] : m_out.code.size();
            if (a.byRef || a.where.base != Operand::Base::Registers || end == starts[i])
                continue;
            Instruction &last = m_out.code[end - 1];
            if (!writesOnlyItsResult(last.code) || last.dst.base != a.where.base || last.dst.offset != a.where.offset)
                continue;
            slot.literal = last.dst.literal;
            last.dst = slot;
            a.where = slot;
            a.inPlace = true;
        }
        call.argsInPlace = std::all_of(args.begin(), args.end(), [](const Argument &a) { return a.inPlace; });
    }

    // Whether an instruction of kind `c` writes nothing but its register dst.
    static bool writesOnlyItsResult(Code c)
    {
        return (c >= Code::Add && c <= Code::Copy) || c == Code::Math || (c >= Code::AddK && c <= Code::ModK);
    }

    // Emits `call` with its arguments, whose instructions start at `beginAt`;
    // `begin` (CallBegin, MemberBegin; Finish: none) goes before them, and on
    // past the call when it does the call's work itself.
    void emitCall(Instruction call, const std::vector<Argument> &args, size_t beginAt, Code begin)
    {
        call.firstArg = uint32_t(m_out.arguments.size());
        call.argCount = uint16_t(args.size());
        m_out.arguments.insert(m_out.arguments.end(), args.begin(), args.end());
        if (begin == Code::Finish) {
            emit(call);
            return;
        }
        Instruction check = call;
        check.code = begin;
        check.stmt = m_stmt;
        m_out.code.insert(m_out.code.begin() + std::ptrdiff_t(beginAt), check);
        call.target = int32_t(beginAt);
        emit(call);
        patch(beginAt, here());
    }

    // `name(x)` with one argument that reading again changes nothing: an array
    // element or a built-in of one number, with the node for any other case.
    // Both may still run code then (a function, a default member).
    Value call(CallExpr &c)
    {
        if (c.target->exprKind != ExprKind::Name || c.args.size() != 1 || !c.args[0] || !isLeaf(*c.args[0]))
            return evaluated(c);
        auto &target = static_cast<NameExpr &>(*c.target);
        Instruction in;
        in.node = static_cast<Expr *>(&c);
        if (target.kind == BindKind::Builtin && target.builtin->onNumber && c.parens) {
            in.code = Code::Math;
            in.onNumber = target.builtin->onNumber;
            in.a = leaf(*c.args[0]);
            return {result(in, false), true};
        }
        if (!isVariable(target))
            return evaluated(c);
        in.code = Code::Element;
        in.a = name(target).where;
        in.b = leaf(*c.args[0]);
        return {result(in, false), true};
    }

    // Whether compiling `e` gives instructions that run no script code: literals,
    // variables and constants under operators.
    static bool runsNoCode(Expr &e, int depth)
    {
        if (depth > MaxDepth)
            return false;
        if (isLeaf(e))
            return true;
        if (auto *b = dynamic_cast<BinaryExpr *>(&e))
            return runsNoCode(*b->lhs, depth + 1) && runsNoCode(*b->rhs, depth + 1);
        if (auto *u = dynamic_cast<UnaryExpr *>(&e))
            return runsNoCode(*u->operand, depth + 1);
        if (auto *p = dynamic_cast<ParenExpr *>(&e))
            return runsNoCode(*p->inner, depth + 1);
        return false;
    }

    // A literal or a name that needs no instruction to read.
    static bool isLeaf(Expr &e)
    {
        if (e.exprKind == ExprKind::Literal)
            return true;
        if (e.exprKind != ExprKind::Name)
            return false;
        auto &n = static_cast<NameExpr &>(e);
        return n.kind == BindKind::Constant || isVariable(n);
    }
    Operand leaf(Expr &e) { return value(e, 0).where; }

    Value evaluated(Expr &e)
    {
        Instruction in;
        in.code = Code::Eval;
        in.node = &e;
        return {result(in, e.isLiteral()), true};
    }

    Operand newRegister(bool literal)
    {
        if (m_nextRegister >= MaxNumber)
            m_fits = false;
        Operand o;
        o.base = Operand::Base::Registers;
        o.offset = uintptr_t(m_nextRegister++) * sizeof(Variant);
        o.literal = literal;
        m_out.registers = std::max<uint16_t>(m_out.registers, uint16_t(std::min(m_nextRegister, MaxNumber)));
        return o;
    }

    Operand result(Instruction in, bool literal)
    {
        in.dst = newRegister(literal);
        emit(in);
        return in.dst;
    }
};

// Whether a block repeats anything. A body that runs each statement once per
// call gains less from compiling than a call to it costs more (the compiled run's
// entry and exit), so such bodies keep their trees.
bool hasLoop(const Block &block)
{
    for (const StmtPtr &s : block) {
        if (dynamic_cast<ForStmt *>(s.get()) || dynamic_cast<DoStmt *>(s.get()) || dynamic_cast<ForEachStmt *>(s.get()))
            return true;
        if (auto *i = dynamic_cast<IfStmt *>(s.get())) {
            for (auto &branch : i->branches) {
                if (hasLoop(branch.second))
                    return true;
            }
            if (hasLoop(i->elseBlock))
                return true;
        } else if (auto *sel = dynamic_cast<SelectStmt *>(s.get())) {
            for (auto &c : sel->cases) {
                if (hasLoop(c.body))
                    return true;
            }
        } else if (auto *w = dynamic_cast<WithStmt *>(s.get())) {
            if (hasLoop(w->body))
                return true;
        }
    }
    return false;
}

// A CallInPlace's frame runs over the registers from its dst up, which the
// compiler took after every one its arguments used; but a register taken later
// may still be written before the call (a copy the compiler put in front of an
// expression that runs code, `x * F(y)`) and read after it. Such a call goes
// as a plain Call, which passes the same arguments from the same registers.
void keepInPlaceCallsSound(BodyCode &code)
{
    auto index = [](const Operand &o) { return o.offset / sizeof(Variant); };
    for (size_t at = 0; at < code.code.size(); ++at) {
        Instruction &call = code.code[at];
        if (call.code != Code::CallInPlace)
            continue;
        size_t frame = index(call.dst), params = frame + 1, end = params + call.argCount;
        for (size_t before = at; before-- > 0;) {
            const Instruction &in = code.code[before];
            if (in.stmt != call.stmt)
                continue;
            bool overRun = false;
            for (const Operand *o : {&in.dst, &in.b}) {
                if (o->base != Operand::Base::Registers || (o == &in.b && in.code != Code::ForEachBegin))
                    continue;
                size_t written = index(*o);
                overRun = overRun || (written >= frame && (written < params || written >= end));
            }
            if (overRun) {
                call.code = Code::Call;
                break;
            }
        }
    }
}

// Whether every instruction that may make a call the run makes itself has its
// result in a register, where the end of the call finds it (bytecode_run.cpp).
bool callsReturnIntoRegisters(const BodyCode &code)
{
    return std::all_of(code.code.begin(), code.code.end(), [](const Instruction &in) {
        bool calls = in.code == Code::Call || in.code == Code::CallInPlace || in.code == Code::MemberGet
                  || in.code == Code::MemberCall || in.code == Code::MemberLet;
        return !calls || in.dst.base == Operand::Base::Registers;
    });
}

// Adds each operand's base to its offset, the run's form (Operand): the
// compiler is done with them.
void markBases(BodyCode &code)
{
    auto mark = [](Operand &o) { o.offset += uintptr_t(o.base); };
    for (Instruction &in : code.code) {
        mark(in.a);
        mark(in.b);
        mark(in.dst);
    }
    for (Argument &a : code.arguments)
        mark(a.where);
}

void compileProcedure(Procedure &p, bool isTopLevel)
{
    auto code = std::make_shared<BodyCode>();
    Compiler compiler(*code, p);
    if (!compiler.body(p.body))
        return;
    // Run once per call, a body that neither repeats anything nor calls gains
    // less from its code than the compiled run's entry and exit cost when the
    // tree calls it; compiled code calls it all the same. Top-level code that
    // repeats nothing runs once (a host's statement, an event fired): the tree
    // runs it, and the procedures it calls run their code from there.
    code->treeFirst = !hasLoop(p.body) && (!compiler.calls() || isTopLevel);
    code->countingSlots = uint16_t((code->loops * sizeof(ForStmt::Counting) + sizeof(Variant) - 1) / sizeof(Variant));
    code->ownSlots = uint32_t(p.slotCount);
    code->localsFrom = uint32_t(1 + p.params.size());
    code->localCount = code->ownSlots - code->localsFrom;
    code->registersFrom = code->ownSlots + code->countingSlots;
    code->frameSlots = code->registersFrom + code->registers;
    // A loop's instructions find its counting state by offset from the
    // registers, below which the states lie.
    for (Instruction &in : code->code) {
        if (in.code == Code::ForBegin || in.code == Code::ForTest || in.code == Code::ForNext) {
            in.a.base = Operand::Base::Registers;
            in.a.offset = uintptr_t(ptrdiff_t(in.loop * sizeof(ForStmt::Counting))
                                    - ptrdiff_t(code->countingSlots * sizeof(Variant)));
        }
    }
    keepInPlaceCallsSound(*code);
    // (The compiler gives each of them a register; a body with one that had
    // none would run by its tree.)
    if (!callsReturnIntoRegisters(*code))
        return;
    markBases(*code);
    p.code = std::move(code);
}

} // namespace

void compileBodies(Unit &unit)
{
    if (unit.topLevel)
        compileProcedure(*unit.topLevel, true);
    for (auto &p : unit.procedures)
        compileProcedure(*p, false);
    for (auto &cls : unit.classes) {
        for (auto &p : cls->procedures)
            compileProcedure(*p, false);
    }
}

} // namespace vbs
