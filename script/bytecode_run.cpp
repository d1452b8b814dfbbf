// Running bytecode (bytecode.h): one loop over the instructions, the plain
// cases inline, the other cases of an instruction in functions out of the loop.

#include "bytecode.h"

#include "builtins.h"
#include "convert.h"
#include "elements.h"
#include "interpreter.h"
#include "numericpaths.h"
#include "run_frame.h"

#include <iterator>

namespace vbs {

namespace {

// The places a running body reads and writes (Operand::Base order).
struct Places {
    uintptr_t bases[4];

    Places(Variant *registers, const Frame &frame)
        : bases{reinterpret_cast<uintptr_t>(registers), reinterpret_cast<uintptr_t>(frame.locals),
                reinterpret_cast<uintptr_t>(frame.fields), 0}
    {
    }

    [[gnu::always_inline]] Variant &at(const Operand &o) const
    {
        return *reinterpret_cast<Variant *>(bases[size_t(o.base)] + o.offset);
    }
    // The operand where it is; a by-reference slot is followed to its variable.
    [[gnu::always_inline]] const Variant &read(const Operand &o) const { return at(o).deref(); }
    Variant *registers() const { return reinterpret_cast<Variant *>(bases[0]); }
    void clear(size_t first, size_t count) const
    {
        Variant *r = registers() + first;
        for (size_t i = 0; i < count; ++i)
            r[i].clear();
    }
};

// A binary operator by the general rule, with one exception: `a & b & c` appends
// to the left string when it is in the program's own register.
[[gnu::noinline]] bool binaryGeneral(Interpreter &vm, const Instruction &in, const Places &r)
{
    const Variant &b = r.read(in.b);
    Variant &out = r.at(in.dst);
    if (in.op == Op::Concat && in.a.base == Operand::Base::Registers && appendToTemporary(r.at(in.a), b, out))
        return true;
    return binaryOp(vm, in.op, r.read(in.a), b, out, in.a.literal, in.b.literal);
}

// The typed fast path, else the general rule, which may leave a string or an
// object in the register (`dirty`).
template <Op O>
[[gnu::always_inline]] inline bool arithmetic(Interpreter &vm, const Instruction &in, const Places &r, bool &dirty)
{
    if (numeric::arithmetic<O, true>(r.read(in.a), r.read(in.b), r.at(in.dst)))
        return true;
    dirty = true;
    return binaryGeneral(vm, in, r);
}

template <Op O>
[[gnu::always_inline]] inline bool comparison(Interpreter &vm, const Instruction &in, const Places &r, bool &dirty)
{
    int result = numeric::comparison<O>(r.read(in.a), r.read(in.b));
    if (result >= 0) {
        numeric::put<true>(r.at(in.dst), Variant::boolean(result));
        return true;
    }
    dirty = true;
    return binaryGeneral(vm, in, r);
}

[[gnu::noinline]] bool element(Interpreter &vm, const Instruction &in, const Places &r)
{
    const Variant &array = r.read(in.a);
    if (!array.isArray())
        return static_cast<Expr *>(in.node)->eval(vm, r.at(in.dst));
    // Only read: elementAt makes nothing unshared unless asked to write.
    Variant *item = elementAt(vm, const_cast<Variant &>(array), r.read(in.b), false);
    if (!item)
        return false;
    r.at(in.dst) = *item;
    return true;
}

[[gnu::noinline]] bool math(Interpreter &vm, const Instruction &in, const Places &r)
{
    if (applyOnNumber(in.onNumber, r.read(in.a), r.at(in.dst)))
        return true;
    return static_cast<Expr *>(in.node)->eval(vm, r.at(in.dst));
}

// A comparison by the general rule, as a condition (Null is false).
[[gnu::noinline]] int conditionGeneral(Interpreter &vm, const Instruction &in, const Variant &a, const Variant &b)
{
    Variant result;
    bool c;
    if (!binaryOp(vm, in.op, a, b, result, in.a.literal, in.b.literal) || !valueAsCondition(vm, result, c))
        return -1;
    return c;
}

// A value handed on: a register's is moved out, a variable's copied.
[[gnu::always_inline]] inline Variant take(const Places &r, const Operand &o)
{
    if (o.base == Operand::Base::Registers)
        return std::move(r.at(o));
    return r.read(o);
}

// A comparison deciding a jump: 1 or 0, the condition; -1 error raised.
template <Op O>
[[gnu::always_inline]] inline int condition(Interpreter &vm, const Instruction &in, const Places &r)
{
    const Variant &a = r.read(in.a), &b = r.read(in.b);
    int c = numeric::comparison<O>(a, b);
    if (c >= 0) [[likely]]
        return c;
    return conditionGeneral(vm, in, a, b);
}

// Stores a For Each item in the loop's variable. (Out of the run's function: a
// variant there would live across its computed gotos, which clang refuses.)
[[gnu::noinline]] bool storeItem(Interpreter &vm, const Instruction &in, const Variant &item)
{
    Variant copy(item);
    return static_cast<ForEachStmt *>(in.node)->var->assign(vm, copy, copy.isObject());
}

// The tree's way, for a body whose code cannot run (see bytecode.h).
[[gnu::noinline]] Flow runTree(Interpreter &vm, const Block &tree)
{
    return vm.execBlock(tree);
}

} // namespace

// One function holds the whole run, so that a script call level costs one native
// frame here. Each instruction jumps straight to the next one's code (a table of
// labels): one indirect jump per instruction, which the processor predicts per
// site. When a statement ends another way than going on (an error, an exit, a
// Reset), the run leaves the instructions for `handle`, which does what the
// tree's block does then (Interpreter::execBlock) and comes back at the
// statement to go on with.
//
// Registers an expression leaves holding plain numbers need no emptying; only
// when an instruction that may leave a string or an object in one has run
// (`dirty`) does the expression's consumer (an assignment, a jump on a
// condition) empty them.
Flow BodyCode::run(Interpreter &vm, const Block &tree) const
{
    static const void *const labels[] = {
        &&Add, &&Sub, &&Mul, &&Div, &&IntDiv, &&Mod, &&Eq, &&Ne, &&Lt, &&Gt, &&Le, &&Ge, &&Binary, &&Unary,
        &&Copy, &&Element, &&Math, &&Eval, &&Assign, &&Exec, &&Jump, &&JumpIfFalse, &&JumpIfTrue, &&ForBegin,
        &&ForTest, &&ForNext, &&Tick, &&End, &&Return, &&Finish, &&JumpEq, &&JumpNe, &&JumpLt, &&JumpGt,
        &&JumpLe, &&JumpGe, &&StoreLocal, &&StoreGlobal, &&ForEachBegin, &&ForEachNext,
    };
    static_assert(std::size(labels) == size_t(Code::ForEachNext) + 1, "one label per instruction");
    const Frame &frame = *vm.frame();
    if ((readsFields && !frame.fields) || (readsGlobals && vm.state().variablesMadeProcedures)) [[unlikely]]
        return runTree(vm, tree);
    Variant *slots = vm.takeSlots(registers);
    if (!slots)
        return Flow::Error;
    auto *counting = loops ? static_cast<ForStmt::Counting *>(__builtin_alloca(loops * sizeof(ForStmt::Counting)))
                           : nullptr;
    for (uint16_t i = 0; i < loops; ++i)
        new (counting + i) ForStmt::Counting();
    const Places r(slots, frame);
    const Instruction *const code = this->code.data();
    const Instruction *ip = code;
    int32_t pc = 0;
    bool dirty = false;
    Flow flow = Flow::Error;
#define VBS_NEXT() do { ++ip; goto *labels[size_t(ip->code)]; } while (0)
#define VBS_JUMP(to) do { ip = code + (to); goto *labels[size_t(ip->code)]; } while (0)
#define VBS_CHECK(ok) do { if (!(ok)) [[unlikely]] goto failed; } while (0)
    for (;;) {
        try {
            ip = code + pc;
            dirty = false;
            goto *labels[size_t(ip->code)];
        Add: VBS_CHECK(arithmetic<Op::Add>(vm, *ip, r, dirty)); VBS_NEXT();
        Sub: VBS_CHECK(arithmetic<Op::Sub>(vm, *ip, r, dirty)); VBS_NEXT();
        Mul: VBS_CHECK(arithmetic<Op::Mul>(vm, *ip, r, dirty)); VBS_NEXT();
        Div: VBS_CHECK(arithmetic<Op::Div>(vm, *ip, r, dirty)); VBS_NEXT();
        IntDiv: VBS_CHECK(arithmetic<Op::IntDiv>(vm, *ip, r, dirty)); VBS_NEXT();
        Mod: VBS_CHECK(arithmetic<Op::Mod>(vm, *ip, r, dirty)); VBS_NEXT();
        Eq: VBS_CHECK(comparison<Op::Eq>(vm, *ip, r, dirty)); VBS_NEXT();
        Ne: VBS_CHECK(comparison<Op::Ne>(vm, *ip, r, dirty)); VBS_NEXT();
        Lt: VBS_CHECK(comparison<Op::Lt>(vm, *ip, r, dirty)); VBS_NEXT();
        Gt: VBS_CHECK(comparison<Op::Gt>(vm, *ip, r, dirty)); VBS_NEXT();
        Le: VBS_CHECK(comparison<Op::Le>(vm, *ip, r, dirty)); VBS_NEXT();
        Ge: VBS_CHECK(comparison<Op::Ge>(vm, *ip, r, dirty)); VBS_NEXT();
        Binary:
            dirty = true;
            VBS_CHECK(binaryGeneral(vm, *ip, r));
            VBS_NEXT();
        Unary:
            dirty = true;
            VBS_CHECK(unaryOp(vm, ip->op, r.read(ip->a), r.at(ip->dst)));
            VBS_NEXT();
        Copy:
            dirty = true;
            r.at(ip->dst) = r.read(ip->a);
            VBS_NEXT();
        Element:
            dirty = true;
            VBS_CHECK(element(vm, *ip, r));
            VBS_NEXT();
        Math:
            dirty = true;
            VBS_CHECK(math(vm, *ip, r));
            VBS_NEXT();
        Eval:
            dirty = true;
            VBS_CHECK(static_cast<Expr *>(ip->node)->eval(vm, r.at(ip->dst)));
            VBS_NEXT();

        Assign: {
            Variant v = take(r, ip->a);
            flow = static_cast<AssignStmt *>(ip->node)->store(vm, v);
            goto stored;
        }
        StoreLocal: {
            Variant v = take(r, ip->a);
            if (!v.isObject()) {
                r.at(ip->b).deref() = std::move(v);
                flow = Flow::Normal;
            } else {
                flow = static_cast<AssignStmt *>(ip->node)->store(vm, v);
            }
            goto stored;
        }
        StoreGlobal: {
            Variant v = take(r, ip->a);
            GlobalEntry *g = ip->global;
            if (!v.isObject() && !g->proc && !g->isConst && !g->isNamedObject) {
                g->value = std::move(v);
                flow = Flow::Normal;
            } else {
                flow = static_cast<AssignStmt *>(ip->node)->store(vm, v);
            }
            goto stored;
        }
        stored:
            // The statement's temporaries go when it ends, as in the tree.
            if (dirty) {
                r.clear(ip->clearFirst, ip->clearCount);
                dirty = false;
            }
            if (flow != Flow::Normal)
                goto ended;
            if (vm.aborting())
                goto aborted;
            VBS_NEXT();
        Exec:
            flow = vm.execStatement(*static_cast<Stmt *>(ip->node));
            if (flow != Flow::Normal)
                goto ended;
            if (vm.aborting())
                goto aborted;
            VBS_NEXT();
        Jump:
            VBS_JUMP(ip->target);
        JumpIfFalse:
        JumpIfTrue: {
            const Variant &v = r.read(ip->a);
            bool c;
            if (v.tag() == Tag::Boolean)
                c = v.asBool();
            else
                VBS_CHECK(valueAsCondition(vm, v, c));
            if (dirty) {
                r.clear(ip->clearFirst, ip->clearCount);
                dirty = false;
            }
            if (c == (ip->code == Code::JumpIfTrue))
                VBS_JUMP(ip->target);
            VBS_NEXT();
        }
#define VBS_COMPARE_JUMP(O)                                                                                       \
    {                                                                                                             \
        int c = condition<O>(vm, *ip, r);                                                                         \
        VBS_CHECK(c >= 0);                                                                                        \
        if (dirty) {                                                                                              \
            r.clear(ip->clearFirst, ip->clearCount);                                                              \
            dirty = false;                                                                                        \
        }                                                                                                         \
        if (bool(c) == ip->jumpWhen)                                                                              \
            VBS_JUMP(ip->target);                                                                                 \
        VBS_NEXT();                                                                                               \
    }
        JumpEq: VBS_COMPARE_JUMP(Op::Eq)
        JumpNe: VBS_COMPARE_JUMP(Op::Ne)
        JumpLt: VBS_COMPARE_JUMP(Op::Lt)
        JumpGt: VBS_COMPARE_JUMP(Op::Gt)
        JumpLe: VBS_COMPARE_JUMP(Op::Le)
        JumpGe: VBS_COMPARE_JUMP(Op::Ge)
#undef VBS_COMPARE_JUMP
        ForBegin:
            if (!static_cast<ForStmt *>(ip->node)->begin(vm, counting[ip->loop], flow)) {
                if (flow != Flow::Normal)
                    goto ended;
                VBS_JUMP(ip->target);
            }
            VBS_NEXT();
        ForTest: {
            bool past;
            VBS_CHECK(static_cast<ForStmt *>(ip->node)->storeCounter(vm, counting[ip->loop], past));
            if (past)
                VBS_JUMP(ip->target);
            VBS_NEXT();
        }
        ForNext: {
            VBS_CHECK(vm.tick());
            flow = Flow::Normal;
            ForStmt::Step step = static_cast<ForStmt *>(ip->node)->advance(vm, counting[ip->loop], flow);
            if (step == ForStmt::Step::Again) [[likely]]
                VBS_JUMP(ip->target);
            VBS_CHECK(step != ForStmt::Step::Failed);
            if (flow != Flow::Normal)
                goto ended;
            VBS_NEXT();
        }
        Tick:
            VBS_CHECK(vm.tick());
            VBS_NEXT();
        End:
            r.clear(ip->clearFirst, ip->clearCount);
            if (vm.aborting())
                goto aborted;
            VBS_NEXT();
        ForEachBegin:
            if (!static_cast<ForEachStmt *>(ip->node)->begin(vm, r.at(ip->dst), flow)) {
                if (flow != Flow::Normal)
                    goto ended;
                VBS_JUMP(ip->target);
            }
            r.at(ip->b) = Variant::longValue(-1);
            VBS_NEXT();
        ForEachNext: {
            const std::vector<Variant> &list = r.at(ip->a).arr()->items;
            Variant &position = r.at(ip->b);
            int64_t next = position.asWhole() + 1;
            if (size_t(next) >= list.size())
                VBS_JUMP(ip->target);
            position = Variant::longValue(int32_t(next));
            VBS_CHECK(storeItem(vm, *ip, list[size_t(next)]));
            VBS_NEXT();
        }
        Return:
            flow = Flow::ExitProc;
            goto ended;
        Finish:
            flow = Flow::Normal;
            goto finished;

        failed:
            flow = Flow::Error;
            goto ended;
        aborted:
            flow = Flow::Abort;
        ended:
            pc = int32_t(ip - code);
            goto handle;
        } catch (const std::bad_alloc &) {
            pc = int32_t(ip - code);
            flow = vm.outOfMemory();
        } catch (const std::length_error &) {
            pc = int32_t(ip - code);
            flow = vm.outOfMemory();
        }
    handle: {
        // The statement of the instruction at pc ended with `flow`.
        const Instruction &in = code[size_t(pc)];
        if (flow == Flow::Error && in.onFailure >= 0 && swallowIntoErr(vm)) {
            pc = in.onFailure;
            continue;
        }
        const StatementInfo &s = statements[in.stmt];
        flow = vm.afterStatement(*s.node, flow);
        int32_t next = flow == Flow::Normal ? s.next : flow == Flow::ExitFor ? s.exitFor
                     : flow == Flow::ExitDo ? s.exitDo : -1;
        if (next < 0)
            break;
        r.clear(s.firstRegister, registers - s.firstRegister);
        pc = next;
        continue;
    }
    finished:
        break;
    }
#undef VBS_NEXT
#undef VBS_JUMP
#undef VBS_CHECK
    vm.giveBackSlots(slots, registers);
    return flow;
}

} // namespace vbs
