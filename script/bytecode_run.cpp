// Running bytecode (bytecode.h): one loop over the instructions, the plain
// cases inline, the other cases of an instruction in functions out of the loop.

#include "bytecode.h"

#include "arguments.h"
#include "builtins.h"
#include "convert.h"
#include "elements.h"
#include "interpreter.h"
#include "numericpaths.h"
#include "run_frame.h"

#include <iterator>
#include <new>

namespace vbs {

namespace {

// The places a running body reads and writes (Operand::Base order).
struct Places {
    uintptr_t bases[4];
    // Whether the registers may hold a string or an object (`dirty`, see
    // runPlaced). Kept in memory beside the bases rather than left to the
    // register allocator: the run's loop has more to keep than registers, and
    // where the flag ended up (a register or the stack) changed with each
    // change to the loop; here, fib took 3% fewer instructions.
    bool dirty = false;

    Places(Variant *registers, const Frame &frame)
        : bases{biased(registers, 0), biased(frame.locals, 1), biased(frame.fields, 2), biased(nullptr, 3)}
    {
    }

    // Points the places at another running body's, on a script call or return.
    // Each is stored on its own (volatile): the compiler would otherwise join
    // two into one 16-byte store, from which the 8-byte reads right after
    // cannot take their value without a stall. (The constructor, once per
    // run, keeps plain stores: with volatile ones there too, the
    // profile-guided build laid out the loop instructions worse, loop +17%.)
    [[gnu::always_inline]] void point(Variant *registers, const Frame &frame)
    {
        volatile uintptr_t *out = bases;
        out[0] = biased(registers, 0);
        out[1] = biased(frame.locals, 1);
        out[2] = biased(frame.fields, 2);
    }

    // A base less its number, which a compiled operand's offset carries
    // (Operand): the sum is then the operand's address.
    static uintptr_t biased(const Variant *base, uintptr_t number) { return reinterpret_cast<uintptr_t>(base) - number; }

    [[gnu::always_inline]] Variant &at(const Operand &o) const
    {
        return *reinterpret_cast<Variant *>(bases[o.offset & Operand::BaseMask] + o.offset);
    }
    // The operand where it is; a by-reference slot is followed to its variable.
    [[gnu::always_inline]] const Variant &read(const Operand &o) const { return at(o).deref(); }
    // Whether either operand's slot holds a reference (a by-reference
    // parameter): a fast path looks at the slots as they are (at), where a
    // reference fails its test of the type, and only then reads again.
    [[gnu::always_inline]] bool eitherRef(const Operand &a, const Operand &b) const
    {
        return at(a).tag() == Tag::Ref || at(b).tag() == Tag::Ref;
    }
    Variant *registers() const { return reinterpret_cast<Variant *>(bases[0]); } // (unbiased: number 0)
    // Register `o` of a run whose registers begin at `registers`.
    static Variant &inRegisters(Variant *registers, const Operand &o)
    {
        return *reinterpret_cast<Variant *>(reinterpret_cast<uintptr_t>(registers) + o.offset);
    }
    void clear(size_t first, size_t count) const
    {
        Variant *r = registers() + first;
        for (size_t i = 0; i < count; ++i)
            r[i].clear();
    }
};

// A script call the run makes itself (Code::Call): the callee's frame and where
// the caller goes on. Its records have a stack of their own
// (Interpreter::callRecords), and its locals, loop states and registers lie on
// the value stack: a script call level costs no native frame.
struct Activation {
    Frame frame;
    Frame *callerFrame;
    const BodyCode *callerBody;
    const Instruction *callerIp; // the Call
    Variant *callerRegisters;    // (its loop states lie just below them)
    size_t callerTop;            // the top of the value stack at the call
    bool callerDirty;            // whether the caller's registers may hold strings or objects
    // (Me, when there is one, is kept alive by a reference the call holds.)
};

// How deep compiled code's script calls nest (error 28 past that).
constexpr size_t MaxCallDepth = size_t(1) << 18;

Interpreter::CallRecords &records(Interpreter &vm) { return vm.callRecords(MaxCallDepth * sizeof(Activation)); }

// The record of the innermost call made by compiled code.
[[gnu::always_inline]] inline Activation *innermost(const Interpreter::CallRecords &records)
{
    return reinterpret_cast<Activation *>(static_cast<char *>(records.base) + records.used) - 1;
}

static_assert(alignof(ForStmt::Counting) <= alignof(Variant), "loop states on the value stack keep its alignment");
static_assert(sizeof(Instruction) == 128, "an instruction takes two cache lines, and a jump is a shift away");
static_assert(alignof(Variant) > Operand::BaseMask && sizeof(ForStmt::Counting) % (Operand::BaseMask + 1) == 0,
              "operands' offsets leave the low bits for their bases' numbers");

// The counting state of the For loop of instruction `in`: the states lie on
// the value stack just below the registers, at offset a (negative) from them.
// ForBegin makes one there; the loop's other instructions find it made.
[[gnu::always_inline]] inline ForStmt::Counting *loopState(const Places &r, const Instruction &in)
{
    return std::launder(reinterpret_cast<ForStmt::Counting *>(reinterpret_cast<uintptr_t>(r.registers()) + in.a.offset));
}

// A binary operator by the general rule (& by the concatenation itself), with
// one exception: `a & b & c` appends to the left string when it is in the
// program's own register.
[[gnu::noinline]] bool binaryGeneral(Interpreter &vm, const Instruction &in, const Places &r)
{
    const Variant &b = r.read(in.b);
    Variant &out = r.at(in.dst);
    if (in.op == Op::Concat) {
        if (in.a.base == Operand::Base::Registers && appendToTemporary(r.at(in.a), b, out))
            return true;
        return concatValues(vm, r.read(in.a), b, out);
    }
    return binaryOp(vm, in.op, r.read(in.a), b, out, in.a.literal, in.b.literal);
}

// The typed fast paths of arithmetic instruction `in` into `out`, which owns
// nothing; false: no plain case. K: b is an Integer or Long literal, held in
// `whole` too, which an Integer or Long a takes at once without reading b.
template <Op O, bool K>
[[gnu::always_inline]] inline bool plainArithmetic(const Instruction &in, const Places &r, Variant &out)
{
    if constexpr (K) {
        // A reference goes round once more with its variable.
        for (const Variant *a = &r.at(in.a);; a = &a->deref()) {
            Tag ta = a->tag();
            if (numeric::isIntTag(ta)) [[likely]] {
                if (numeric::intArithmetic<O, true, true>(a->asWhole(), in.whole, ta == Tag::Long || in.wholeIsLong,
                                                          out)) [[likely]]
                    return true;
                break;
            }
            if (ta != Tag::Ref)
                break;
        }
    } else {
        if (numeric::arithmetic<O, true>(r.at(in.a), r.at(in.b), out)) [[likely]]
            return true;
    }
    return r.eitherRef(in.a, in.b) && numeric::arithmetic<O, true>(r.read(in.a), r.read(in.b), out);
}

// The typed fast paths, else the general rule, which may leave a string or an
// object in the register (`dirty`).
template <Op O, bool K>
[[gnu::always_inline]] inline bool arithmetic(Interpreter &vm, const Instruction &in, const Places &r, bool &dirty)
{
    if (plainArithmetic<O, K>(in, r, r.at(in.dst)))
        return true;
    dirty = true;
    return binaryGeneral(vm, in, r);
}

// A To form's work when its variable or its operands are no plain case: the
// value by the general rule, stored by the assignment's.
[[gnu::noinline]] Flow arithmeticToGeneral(Interpreter &vm, const Instruction &in, const Places &r)
{
    Variant v;
    if (!binaryOp(vm, in.op, r.read(in.a), r.read(in.b), v, in.a.literal, in.b.literal))
        return Flow::Error;
    return static_cast<AssignStmt *>(in.node)->store(vm, v);
}

// The To forms (K: b is an Integer or Long literal held in `whole` too): the
// result straight into the variable when it holds a plain value.
template <Op O, bool K>
[[gnu::always_inline]] inline Flow arithmeticTo(Interpreter &vm, const Instruction &in, const Places &r)
{
    Variant &out = r.at(in.dst).deref();
    if (out.tag() < Tag::String && (!in.global || in.global->isPlainVariable()) && plainArithmetic<O, K>(in, r, out))
        [[likely]]
        return Flow::Normal;
    return arithmeticToGeneral(vm, in, r);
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
    int c = numeric::comparison<O>(r.at(in.a), r.at(in.b));
    if (c >= 0) [[likely]]
        return c;
    const Variant &a = r.read(in.a), &b = r.read(in.b);
    c = numeric::comparison<O>(a, b);
    if (c >= 0)
        return c;
    return conditionGeneral(vm, in, a, b);
}

// conditionK: the same for a literal b that is an Integer or Long (`whole`).
template <Op O>
[[gnu::always_inline]] inline int conditionK(Interpreter &vm, const Instruction &in, const Places &r)
{
    const Variant &a = r.at(in.a);
    if (numeric::isIntTag(a.tag())) [[likely]]
        return numeric::compare<O>(a.asWhole(), in.whole);
    return condition<O>(vm, in, r);
}

// Stores a For Each item in the loop's variable. (Out of the run's function: a
// variant there would live across its computed gotos, which clang refuses.)
[[gnu::noinline]] bool storeItem(Interpreter &vm, const Instruction &in, const Variant &item)
{
    Variant copy(item);
    return static_cast<ForEachStmt *>(in.node)->var->assign(vm, copy, copy.isObject());
}

// What compiled argument `a` passes: with `byRef` (a variable given to a
// parameter that takes a reference), a reference to the variable; otherwise
// its value, a register's moved out.
[[gnu::always_inline]] inline Variant passed(const Places &r, const Argument &a, bool byRef)
{
    if (byRef)
        return Variant::ref(&r.at(a.where).deref());
    return take(r, a.where);
}

// The arguments of call `in` into the parameters of `proc`: a variable by
// reference to a ByRef parameter, every other one by value. The parameters'
// slots own nothing, so a value is made in place: a register's moved, a
// variable's copied. `paramsKnown`: the arguments were compiled for `proc`'s
// parameters (a Call), so their `byRef` says it all. `overlapping`: the frame
// is a CallInPlace's, where the arguments `inPlace` are already (often all of
// them: argsInPlace, nothing to do).
[[gnu::always_inline]] inline void passArguments(const BodyCode &body, const Instruction &in, const Places &r,
                                                 const Procedure &proc, Variant *locals, bool paramsKnown,
                                                 bool overlapping = false)
{
    if (overlapping && in.argsInPlace)
        return;
    const Argument *arg = body.arguments.data() + in.firstArg;
    const Param *param = proc.params.data();
    Variant *slot = locals + 1;
    for (uint16_t i = in.argCount; i > 0; --i, ++arg, ++param, ++slot) {
        if (overlapping && arg->inPlace)
            continue;
        new (slot) Variant(passed(r, *arg, arg->byRef && (paramsKnown || !param->byVal)));
    }
}

// Whether the name of call `in` still means the procedure it was compiled for.
[[gnu::always_inline]] inline bool callsItsProcedure(Interpreter &vm, const Instruction &in)
{
    return (in.global ? in.global->proc : vm.frame()->proc) == in.proc;
}

// The member of the instance in variable a that member instruction `in`
// reaches for `use`; false: none (the node's way).
[[gnu::always_inline]] inline bool reach(Interpreter &vm, const Instruction &in, const Places &r, MemberExpr &m,
                                         MemberUse use, ReachedMember &out)
{
    const Variant &object = r.read(in.a);
    return object.isObject() && object.obj() && object.obj()->isScriptClass()
        && reachScriptMember(vm, m, object.obj(), use, out);
}

// The object in variable a of member instruction `in` when it is a host's (no
// script class instance); null otherwise.
[[gnu::always_inline]] inline Object *hostObject(const Instruction &in, const Places &r)
{
    const Variant &object = r.read(in.a);
    return object.isObject() && object.obj() && !object.obj()->isScriptClass() ? object.obj() : nullptr;
}

// Member `m` of host object `obj` for member instruction `in`, invoked as the
// tree invokes one (MemberExpr, callMember): `kind` Get with no arguments,
// Method with the compiled ones (a variable by reference, anything else by
// value), Let with the value. (Inline in each of its callers, which are out of
// the run already: a host member call is then one native call less. A host
// object is never the running code's Me, so its member is found as from
// outside.)
[[gnu::always_inline]] inline bool invokeHostMember(Interpreter &vm, const BodyCode &body, const Instruction &in,
                                                    const Places &r, Object *obj, MemberExpr &m, CallKind kind)
{
    Variant ignored;
    Variant &out = kind == CallKind::Let || in.dropsResult ? ignored : r.at(in.dst);
    out.clear();
    int id = Interpreter::memberIdOf(obj, m.name, &m.cache);
    if (id == UnknownMember) [[unlikely]]
        return vm.raise(err::NoSuchMember);
    const Argument *arg = body.arguments.data() + in.firstArg;
    if (in.argCount <= 1) {
        // (A property read or set, a method of one argument: no list.)
        Variant one = in.argCount ? passed(r, *arg, arg->byRef) : Variant();
        return vm.invokeId(obj, id, kind, std::span<Variant>(&one, in.argCount), out);
    }
    ArgList args(in.argCount);
    for (uint16_t i = 0; i < in.argCount; ++i)
        args[i] = passed(r, arg[i], arg[i].byRef);
    return vm.invokeId(obj, id, kind, args.span(), out);
}

// StoreElement: the value taken first (as the tree holds it before it finds the
// element, so that `a(0) = a` stores the array as it was), then the element of
// an array variable written, or the assignment made the node's way.
[[gnu::noinline]] Flow storeElement(Interpreter &vm, const Instruction &in, const Places &r)
{
    Variant v = take(r, in.a);
    Variant &array = r.at(in.dst).deref();
    if (!array.isArray() || v.isObject()) [[unlikely]]
        return static_cast<AssignStmt *>(in.node)->store(vm, v);
    Variant *item = elementAt(vm, array, r.read(in.b), true);
    if (!item)
        return Flow::Error;
    *item = std::move(v);
    return Flow::Normal;
}

// MemberGet's read of a member that is no script class's reached straight: a
// host object's invoked from here, anything else by the node.
[[gnu::noinline]] bool memberGetOther(Interpreter &vm, const BodyCode &body, const Instruction &in, const Places &r)
{
    auto &node = *static_cast<MemberExpr *>(in.node);
    if (Object *host = hostObject(in, r))
        return invokeHostMember(vm, body, in, r, host, node, CallKind::Get);
    return node.eval(vm, r.at(in.dst));
}

// MemberCall's or MemberBegin's call that the run does not make itself: a host
// object's member invoked from here (by MemberCall, once the arguments are
// computed: MemberBegin, in the run, lets them run, as they run no script code
// the object stays), anything else by the node.
[[gnu::noinline]] bool memberCallOther(Interpreter &vm, const BodyCode &body, const Instruction &in, const Places &r)
{
    auto &call = *static_cast<CallExpr *>(in.node);
    if (Object *host = hostObject(in, r)) {
        auto &node = static_cast<MemberExpr &>(*call.target);
        return invokeHostMember(vm, body, in, r, host, node, CallKind::Method);
    }
    return in.dropsResult ? call.evalStatement(vm) : call.eval(vm, r.at(in.dst));
}

// MemberLet's assignment that the run does not make itself: to a host object's
// member from here, anything else by the node.
[[gnu::noinline]] Flow memberLetOther(Interpreter &vm, const BodyCode &body, const Instruction &in, const Places &r)
{
    const Operand &value = body.arguments[in.firstArg].where;
    auto &assignment = *static_cast<AssignStmt *>(in.node);
    if (Object *host = r.read(value).isObject() ? nullptr : hostObject(in, r)) {
        auto &node = static_cast<MemberExpr &>(*assignment.target);
        return invokeHostMember(vm, body, in, r, host, node, CallKind::Let) ? Flow::Normal : Flow::Error;
    }
    Variant v = take(r, value);
    return assignment.store(vm, v);
}

// Call `in` of `proc` (Me: `me`) whose code cannot run in the caller's loop:
// a frame of its own, run by runFrame (its tree, or a run of its own code).
// (Inline: called as a function of its own, it made the run's function keep a
// frame pointer, and the call benchmarks 2 to 5% more instructions.)
[[gnu::always_inline]] inline bool callOutside(Interpreter &vm, const BodyCode &body, const Instruction &in,
                                               const Places &r, Procedure *proc, ClassInstance *me, bool paramsKnown)
{
    size_t own = size_t(proc->slotCount);
    Variant *locals = vm.tick() ? vm.takeSlotsAsLeft(own) : nullptr;
    if (!locals)
        return false;
    new (locals) Variant();
    passArguments(body, in, r, *proc, locals, paramsKnown);
    Interpreter::emptySlots(locals + 1 + in.argCount, own - 1 - in.argCount);
    Variant &out = r.at(in.dst);
    out.clear();
    return vm.runFrame(proc, me, locals, &out);
}

// Starts call `in` of `proc` (Me: `me`) made from registers `r` (`paramsKnown`:
// see passArguments; `inPlace`: a CallInPlace). Returns null when it ran
// outside the loop (its code cannot run here) or failed (`ok` false);
// otherwise the callee's activation, whose run the caller's loop goes on with.
[[gnu::always_inline]] inline Activation *startCall(Interpreter &vm, Interpreter::CallRecords &records,
                                                   const BodyCode &body, const Instruction &in, const Places &r,
                                                   Procedure *proc, ClassInstance *me, bool paramsKnown,
                                                   bool inPlace, bool &ok)
{
    const BodyCode *callee = proc->code.get();
    if (!callee || !callee->runsIn(fieldsOf(me), vm.state())) [[unlikely]] {
        ok = callOutside(vm, body, in, r, proc, me, paramsKnown);
        return nullptr;
    }
    size_t callerTop = vm.top();
    // (The registers as they were left: the callee writes them before it reads them.)
    ok = vm.tick() && (records.used < records.reserved || vm.raise(err::OutOfStack));
    Variant *locals = !ok ? nullptr
                    : inPlace ? vm.takeSlotsFrom(&r.at(in.dst), callee->frameSlots)
                    : vm.takeSlotsAsLeft(callee->frameSlots);
    if (!locals) [[unlikely]] {
        ok = false;
        return nullptr;
    }
    new (locals) Variant();
    passArguments(body, in, r, *proc, locals, paramsKnown, inPlace);
    Interpreter::emptySlots(locals + callee->localsFrom, callee->localCount);
    auto *a = new (static_cast<char *>(records.base) + records.used) Activation;
    records.used += sizeof(Activation);
    a->callerFrame = vm.enterFrame(a->frame, proc, me, locals);
    a->callerBody = &body;
    a->callerIp = &in;
    a->callerRegisters = r.registers();
    if (inPlace)
        a->callerTop = callerTop;
    if (me)
        me->retain();
    return a;
}

// Ends the call of activation `a`, whose run ended with `flow`, as runFrame
// ends one: its registers and loop states given back, then its frame left (the
// result into the caller's register `out`), and only then Me let go. Returns
// whether the call succeeded. The registers own nothing by then (a body that
// ends another way than at its Finish empties them first), so they are given
// back as they are; only the loop states are made variants again.
[[gnu::always_inline]] inline bool endCall(Interpreter &vm, Interpreter::CallRecords &records, Activation &a,
                                           const BodyCode &callee, Flow flow, Variant &out)
{
    Variant *work = a.frame.locals + callee.ownSlots;
    Interpreter::emptySlots(work, callee.countingSlots);
    bool ok;
    if (&out == a.frame.locals) {
        // A CallInPlace's frame, whose result slot `out` is; the caller's
        // registers above it (which the frame ran over) are the top again.
        ok = vm.leaveFrame(a.frame, a.callerFrame, flow, nullptr, true);
        vm.restoreTop(a.callerTop);
    } else {
        vm.dropPlainSlots(work);
        out.clear();
        ok = vm.leaveFrame(a.frame, a.callerFrame, flow, &out);
    }
    ClassInstance *me = a.frame.me;
    records.used -= sizeof(Activation);
    if (me)
        me->release();
    return ok;
}

// Fills in the handlers of `body`'s instructions from the run's table of labels.
[[gnu::noinline]] void threadCode(const BodyCode &body, const void *const *labels)
{
    for (const Instruction &in : body.code)
        in.handler = labels[size_t(in.code)];
    body.threaded = true;
}

// The tree's way, for a body whose code cannot run (see bytecode.h).
[[gnu::noinline]] Flow runTree(Interpreter &vm, const Block &tree)
{
    return vm.execBlock(tree);
}

} // namespace

bool BodyCode::runsIn(const Variant *fields, const EngineState &state) const
{
    return (!readsFields || fields) && (!readsGlobals || !state.variablesMadeProcedures);
}

namespace {

// Where within a page the outermost run's frame goes. Where it would fall by
// itself depends on the size of the program's arguments and environment, and
// at some places its hot slots share their low address bits with those of
// the value stack and the call records (page-aligned), so that their loads
// wait on unrelated stores: calls ran up to 14% slower there, fib 8%. This
// place measured among the best for every benchmark, wherever the stack began.
constexpr uintptr_t RunFramePlace = 3344;
constexpr uintptr_t PageBytes = 4096;
// Whether a run on this thread placed its frame (the runs it makes, through
// the tree, go where they fall).
thread_local bool t_runPlaced = false;

struct Placing {
    Placing() { t_runPlaced = true; }
    ~Placing() { t_runPlaced = false; }
};

} // namespace

Flow BodyCode::run(Interpreter &vm, const Block &tree) const
{
    if (t_runPlaced)
        return runPlaced(vm, tree);
    Placing placing;
    auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    size_t below = ((here - RunFramePlace) & (PageBytes - 1)) & ~uintptr_t(15);
    void *room = __builtin_alloca(below + 16);
    asm volatile("" : : "r"(room) : "memory");
    return runPlaced(vm, tree);
}

// One function holds the whole run, and the script calls it makes (Call) run in
// it as well, so that a script call level costs no native frame. Each
// instruction jumps straight to the next one's code (a table of labels): one
// indirect jump per instruction, which the processor predicts per site. When a
// statement ends another way than going on (an error, an exit, a Reset), the
// run leaves the instructions for `handle`, which does what the tree's block
// does then (Interpreter::execBlock) and comes back at the statement to go on
// with.
//
// Registers an expression leaves holding plain numbers need no emptying; only
// when an instruction that may leave a string or an object in one has run
// (`dirty`) does the expression's consumer (an assignment, a jump on a
// condition) empty them.
[[gnu::noinline]] Flow BodyCode::runPlaced(Interpreter &vm, const Block &tree) const
{
    // Each instruction's code is at the label of its name.
    static const void *const labels[] = {
#define INSTRUCTION(name) &&name,
#include "instructions.h"
#undef INSTRUCTION
    };
    if (!runsIn(vm.frame()->fields, vm.state())) [[unlikely]]
        return runTree(vm, tree);
    if (!threaded) [[unlikely]]
        threadCode(*this, labels);
    Variant *slots = vm.takeSlotsAsLeft(workSlots());
    if (!slots)
        return Flow::Error;
    Interpreter::CallRecords &calls = records(vm);
    // The running body's state; a Call switches it to the callee's, and its
    // end back. (The calls made here still running are the records above
    // `entered`.)
    const BodyCode *body = this;
    Places r(slots + countingSlots, *vm.frame());
    const Instruction *ip = code.data();
    const size_t entered = calls.used;
    int32_t pc = 0;
    bool &dirty = r.dirty;
    Flow flow = Flow::Error;
    // A call with Me: its procedure and instance (see callWithMe).
    Procedure *meProc = nullptr;
    ClassInstance *meInstance = nullptr;
#define VBS_NEXT() do { ++ip; goto *ip->handler; } while (0)
#define VBS_JUMP() do { ip += ip->jump; goto *ip->handler; } while (0)
#define VBS_CHECK(ok) do { if (!(ok)) [[unlikely]] goto failed; } while (0)
// Makes call `ip` of `proc` with Me `me`: by the tree when its code cannot run
// here, else in this loop, whose running body becomes the callee's.
// (`paramsKnown`: see passArguments; `inPlace`: a CallInPlace.)
#define VBS_CALL(proc, me, paramsKnown, inPlace)                                                                  \
    do {                                                                                                          \
        Procedure *calling = (proc);                                                                              \
        bool ok;                                                                                                  \
        Activation *callee = startCall(vm, calls, *body, *ip, r, calling, (me), (paramsKnown), (inPlace), ok);    \
        if (!callee) {                                                                                            \
            dirty = true;                                                                                         \
            VBS_CHECK(ok);                                                                                        \
            VBS_NEXT();                                                                                           \
        }                                                                                                         \
        callee->callerDirty = dirty;                                                                              \
        body = calling->code.get();                                                                               \
        if (!body->threaded) [[unlikely]]                                                                         \
            threadCode(*body, labels);                                                                            \
        r.point(callee->frame.locals + body->registersFrom, callee->frame);                                       \
        dirty = false;                                                                                            \
        ip = body->code.data();                                                                                   \
        goto *ip->handler;                                                                                        \
    } while (0)
// A call of `proc` with Me `me` (a member's, or a method's of itself by its
// name), all made at callWithMe: its arguments found by the parameters (see
// passArguments), its frame on top of the value stack (a CallInPlace's
// arguments in place are moved there like any register's).
#define VBS_CALL_WITH_ME(proc, me)                                                                                \
    do {                                                                                                          \
        meProc = (proc);                                                                                          \
        meInstance = (me);                                                                                        \
        goto callWithMe;                                                                                          \
    } while (0)
// Ends the innermost call made here (its body ended with `ended`) and makes
// the caller's Call the running instruction again; `ok`: the call succeeded.
// (The result's register found from the caller's registers, not through the
// places just pointed at them.)
#define VBS_BACK_TO_CALLER(ok, ended)                                                                             \
    do {                                                                                                          \
        Activation *ending = innermost(calls);                                                                    \
        const BodyCode *callee = body;                                                                            \
        body = ending->callerBody;                                                                                \
        ip = ending->callerIp;                                                                                    \
        Variant *callerRegisters = ending->callerRegisters;                                                       \
        r.point(callerRegisters, *ending->callerFrame);                                                           \
        Variant &out = Places::inRegisters(callerRegisters, ip->dst);                                             \
        bool callerDirty = ending->callerDirty;                                                                   \
        ok = endCall(vm, calls, *ending, *callee, (ended), out);                                                  \
        /* A result that is a plain number adds nothing to empty. */                                              \
        dirty = callerDirty || out.tag() >= Tag::String;                                                          \
    } while (0)
    for (;;) {
        try {
            ip = body->code.data() + pc;
            goto *ip->handler;
        Add: VBS_CHECK((arithmetic<Op::Add, false>(vm, *ip, r, dirty))); VBS_NEXT();
        Sub: VBS_CHECK((arithmetic<Op::Sub, false>(vm, *ip, r, dirty))); VBS_NEXT();
        Mul: VBS_CHECK((arithmetic<Op::Mul, false>(vm, *ip, r, dirty))); VBS_NEXT();
        Div: VBS_CHECK((arithmetic<Op::Div, false>(vm, *ip, r, dirty))); VBS_NEXT();
        IntDiv: VBS_CHECK((arithmetic<Op::IntDiv, false>(vm, *ip, r, dirty))); VBS_NEXT();
        Mod: VBS_CHECK((arithmetic<Op::Mod, false>(vm, *ip, r, dirty))); VBS_NEXT();
        AddK: VBS_CHECK((arithmetic<Op::Add, true>(vm, *ip, r, dirty))); VBS_NEXT();
        SubK: VBS_CHECK((arithmetic<Op::Sub, true>(vm, *ip, r, dirty))); VBS_NEXT();
        MulK: VBS_CHECK((arithmetic<Op::Mul, true>(vm, *ip, r, dirty))); VBS_NEXT();
        IntDivK: VBS_CHECK((arithmetic<Op::IntDiv, true>(vm, *ip, r, dirty))); VBS_NEXT();
        ModK: VBS_CHECK((arithmetic<Op::Mod, true>(vm, *ip, r, dirty))); VBS_NEXT();
#define VBS_STORE_RESULT(O, K)                                                                                    \
    do {                                                                                                          \
        flow = arithmeticTo<O, K>(vm, *ip, r);                                                                    \
        if (flow != Flow::Normal) [[unlikely]]                                                                    \
            goto ended;                                                                                           \
        goto storedPlainly;                                                                                       \
    } while (0)
        AddTo: VBS_STORE_RESULT(Op::Add, false);
        SubTo: VBS_STORE_RESULT(Op::Sub, false);
        MulTo: VBS_STORE_RESULT(Op::Mul, false);
        DivTo: VBS_STORE_RESULT(Op::Div, false);
        IntDivTo: VBS_STORE_RESULT(Op::IntDiv, false);
        ModTo: VBS_STORE_RESULT(Op::Mod, false);
        AddKTo: VBS_STORE_RESULT(Op::Add, true);
        SubKTo: VBS_STORE_RESULT(Op::Sub, true);
        MulKTo: VBS_STORE_RESULT(Op::Mul, true);
        IntDivKTo: VBS_STORE_RESULT(Op::IntDiv, true);
        ModKTo: VBS_STORE_RESULT(Op::Mod, true);
#undef VBS_STORE_RESULT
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
        Element: {
            // The plain case as the operands are in their slots (listedItem).
            const Variant *array = &r.at(ip->a);
            const Variant *item = array->isArray() ? listedItem(*array->arr(), r.at(ip->b)) : nullptr;
            if (!item) [[unlikely]] {
                // Anything else with references followed, by elementAt's rule.
                array = &array->deref();
                if (!array->isArray()) {
                    // A function, an object's default member.
                    dirty = true;
                    VBS_CHECK(static_cast<Expr *>(ip->node)->eval(vm, r.at(ip->dst)));
                    VBS_NEXT();
                }
                // Only read: elementAt makes nothing unshared unless asked to write.
                item = elementAt(vm, const_cast<Variant &>(*array), r.read(ip->b), false);
                VBS_CHECK(item);
            }
            if (item->tag() >= Tag::String)
                dirty = true;
            // (The register holds nothing to let go of: see numeric::put.)
            new (&r.at(ip->dst)) Variant(*item);
            VBS_NEXT();
        }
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
            // A plain value into a plain variable: its bits (a register then
            // owns nothing to give up).
            const Variant &plain = r.at(ip->a);
            Variant &into = r.at(ip->b).deref();
            if (plain.tag() < Tag::String && into.tag() < Tag::String) [[likely]] {
                into = plain;
                goto storedPlainly;
            }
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
            GlobalEntry *g = ip->global;
            const Variant &plain = r.at(ip->a);
            if (plain.tag() < Tag::String && g->value.tag() < Tag::String && g->isPlainVariable()) [[likely]] {
                g->value = plain;
                goto storedPlainly;
            }
            Variant v = take(r, ip->a);
            if (!v.isObject() && g->isPlainVariable()) {
                g->value = std::move(v);
                flow = Flow::Normal;
            } else {
                flow = static_cast<AssignStmt *>(ip->node)->store(vm, v);
            }
            goto stored;
        }
        StoreElement: {
            // A plain value into an element of an array variable: in place,
            // here (no value to take first: it cannot be the array), the plain
            // case as the operands are in their slots (listedItem).
            const Variant &plain = r.at(ip->a);
            Variant *array = &r.at(ip->dst);
            Variant *item = nullptr;
            if (plain.tag() < Tag::String) [[likely]] {
                item = array->isArray() ? listedItem(*array->mutableArray(), r.at(ip->b)) : nullptr;
                if (!item) [[unlikely]] {
                    // Anything else with references followed, by elementAt's rule.
                    array = &array->deref();
                    if (array->isArray())
                        VBS_CHECK(item = elementAt(vm, *array, r.read(ip->b), true));
                }
            }
            if (item) [[likely]] {
                *item = plain;
                goto storedPlainly;
            }
            flow = storeElement(vm, *ip, r);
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
        storedPlainly:
            if (dirty) {
                r.clear(ip->clearFirst, ip->clearCount);
                dirty = false;
            }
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
            VBS_JUMP();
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
                VBS_JUMP();
            VBS_NEXT();
        }
#define VBS_COMPARE_JUMP(O) VBS_CONDITION_JUMP(condition<O>)
#define VBS_COMPARE_JUMP_K(O) VBS_CONDITION_JUMP(conditionK<O>)
#define VBS_CONDITION_JUMP(decide)                                                                                \
    {                                                                                                             \
        int c = decide(vm, *ip, r);                                                                               \
        VBS_CHECK(c >= 0);                                                                                        \
        if (dirty) {                                                                                              \
            r.clear(ip->clearFirst, ip->clearCount);                                                              \
            dirty = false;                                                                                        \
        }                                                                                                         \
        if (c == int(ip->jumpWhen)) /* (c is 0 or 1 here) */                                                      \
            VBS_JUMP();                                                                                           \
        VBS_NEXT();                                                                                               \
    }
        JumpEq: VBS_COMPARE_JUMP(Op::Eq)
        JumpNe: VBS_COMPARE_JUMP(Op::Ne)
        JumpLt: VBS_COMPARE_JUMP(Op::Lt)
        JumpGt: VBS_COMPARE_JUMP(Op::Gt)
        JumpLe: VBS_COMPARE_JUMP(Op::Le)
        JumpGe: VBS_COMPARE_JUMP(Op::Ge)
        JumpEqK: VBS_COMPARE_JUMP_K(Op::Eq)
        JumpNeK: VBS_COMPARE_JUMP_K(Op::Ne)
        JumpLtK: VBS_COMPARE_JUMP_K(Op::Lt)
        JumpGtK: VBS_COMPARE_JUMP_K(Op::Gt)
        JumpLeK: VBS_COMPARE_JUMP_K(Op::Le)
        JumpGeK: VBS_COMPARE_JUMP_K(Op::Ge)
#undef VBS_COMPARE_JUMP
#undef VBS_COMPARE_JUMP_K
#undef VBS_CONDITION_JUMP
        ForBegin:
            if (!static_cast<ForStmt *>(ip->node)->begin(vm, *new (loopState(r, *ip)) ForStmt::Counting,
                                                         flow)) {
                if (flow != Flow::Normal)
                    goto ended;
                VBS_JUMP();
            }
            VBS_NEXT();
        ForTest: {
            bool past;
            VBS_CHECK(static_cast<ForStmt *>(ip->node)->storeCounter(vm, *loopState(r, *ip), past));
            if (past)
                VBS_JUMP();
            VBS_NEXT();
        }
        ForNext: {
            VBS_CHECK(vm.tick());
            ForStmt::Counting &state = *loopState(r, *ip);
            // Its ForTest's work here too, without going there.
            const Instruction *test = ip + ip->jump;
            bool past;
            if (ForStmt::stepInPlace(state, past)) [[likely]] {
                ip = past ? test + test->jump : test + 1;
                goto *ip->handler;
            }
            flow = Flow::Normal;
            auto &loop = *static_cast<ForStmt *>(ip->node);
            ForStmt::Step step = loop.advance(vm, state, flow);
            if (step == ForStmt::Step::Again) {
                VBS_CHECK(loop.storeCounter(vm, state, past));
                ip = past ? test + test->jump : test + 1;
                goto *ip->handler;
            }
            VBS_CHECK(step != ForStmt::Step::Failed);
            if (flow != Flow::Normal)
                goto ended;
            VBS_NEXT();
        }
        Tick:
            VBS_CHECK(vm.tick());
            VBS_NEXT();
        LoopBack:
            VBS_CHECK(vm.tick());
            VBS_JUMP();
        EndClear:
            r.clear(ip->clearFirst, ip->clearCount);
            // (on into End)
        End:
            if (vm.aborting())
                goto aborted;
            VBS_NEXT();
        ForEachBegin:
            if (!static_cast<ForEachStmt *>(ip->node)->begin(vm, r.at(ip->dst), flow)) {
                if (flow != Flow::Normal)
                    goto ended;
                VBS_JUMP();
            }
            r.at(ip->b) = Variant::longValue(-1);
            VBS_NEXT();
        ForEachNext: {
            const std::vector<Variant> &list = r.at(ip->a).arr()->items;
            Variant &position = r.at(ip->b);
            int64_t next = position.asWhole() + 1;
            if (size_t(next) >= list.size())
                VBS_JUMP();
            position = Variant::longValue(int32_t(next));
            VBS_CHECK(storeItem(vm, *ip, list[size_t(next)]));
            VBS_NEXT();
        }
        CallBegin:
            if (!callsItsProcedure(vm, *ip)) [[unlikely]] {
                // The name means another procedure (or none) now: the tree's way.
                dirty = true;
                VBS_CHECK(static_cast<Expr *>(ip->node)->eval(vm, r.at(ip->dst)));
                VBS_JUMP();
            }
            VBS_NEXT();
// (No CallBegin before it, as before every CallInPlace: no argument runs
// code, and the call checks the name itself. Without Me, as most calls are, the
// call knows there is none; with Me it is made as a member's.)
#define VBS_SCRIPT_CALL(inPlace)                                                                                  \
    do {                                                                                                          \
        if (((inPlace) || ip->target < 0) && !callsItsProcedure(vm, *ip)) [[unlikely]] {                          \
            dirty = true;                                                                                         \
            VBS_CHECK(static_cast<Expr *>(ip->node)->eval(vm, r.at(ip->dst)));                                    \
            VBS_NEXT();                                                                                           \
        }                                                                                                         \
        if (ip->withMe)                                                                                           \
            VBS_CALL_WITH_ME(ip->proc, vm.frame()->me);                                                           \
        VBS_CALL(ip->proc, nullptr, true, (inPlace));                                                             \
    } while (0)
        Call: VBS_SCRIPT_CALL(false);
        CallInPlace: VBS_SCRIPT_CALL(true);
#undef VBS_SCRIPT_CALL
        MemberGet: {
            ReachedMember m;
            auto &node = *static_cast<MemberExpr *>(ip->node);
            dirty = true;
            if (reach(vm, *ip, r, node, MemberUse::Get, m)) [[likely]] {
                if (m.field) {
                    r.at(ip->dst) = *m.field;
                    VBS_NEXT();
                }
                if (m.proc->params.empty())
                    VBS_CALL_WITH_ME(m.proc, m.instance);
            }
            VBS_CHECK(memberGetOther(vm, *body, *ip, r));
            VBS_NEXT();
        }
        MemberBegin:
        MemberCall: {
            ReachedMember m;
            auto &node = static_cast<MemberExpr &>(*static_cast<CallExpr *>(ip->node)->target);
            if (reach(vm, *ip, r, node, MemberUse::Call, m) && m.proc->params.size() == ip->argCount) [[likely]] {
                if (ip->code == Code::MemberBegin)
                    VBS_NEXT();
                VBS_CALL_WITH_ME(m.proc, m.instance);
            }
            dirty = true;
            if (ip->code == Code::MemberBegin && hostObject(*ip, r))
                VBS_NEXT(); // a host's member: its arguments run first
            VBS_CHECK(memberCallOther(vm, *body, *ip, r));
            if (ip->code == Code::MemberBegin)
                VBS_JUMP();
            VBS_NEXT();
        }
        MemberLet: {
            ReachedMember m;
            const Operand &value = body->arguments[ip->firstArg].where;
            auto &node = static_cast<MemberExpr &>(*static_cast<AssignStmt *>(ip->node)->target);
            if (!r.read(value).isObject() && reach(vm, *ip, r, node, MemberUse::Let, m)) [[likely]] {
                if (m.field) {
                    *m.field = take(r, value);
                    VBS_NEXT();
                }
                if (m.proc->params.size() == 1)
                    VBS_CALL_WITH_ME(m.proc, m.instance);
            }
            flow = memberLetOther(vm, *body, *ip, r);
            if (flow != Flow::Normal)
                goto ended;
            VBS_NEXT();
        }
        callWithMe:
            VBS_CALL(meProc, meInstance, false, false);
        Return:
            flow = Flow::ExitProc;
            goto ended;
        EndFinish:
            if (vm.aborting())
                goto aborted;
            // (on into Finish)
        Finish:
            if (calls.used != entered) {
                bool ok;
                VBS_BACK_TO_CALLER(ok, Flow::Normal);
                (void)ok; // a body that runs to its end succeeds
                VBS_NEXT();
            }
            flow = Flow::Normal;
            goto returned;

        failed:
            flow = Flow::Error;
            goto ended;
        aborted:
            flow = Flow::Abort;
        ended:
            pc = int32_t(ip - body->code.data());
            goto handle;
        } catch (const std::bad_alloc &) {
            pc = int32_t(ip - body->code.data());
            flow = vm.outOfMemory();
        } catch (const std::length_error &) {
            pc = int32_t(ip - body->code.data());
            flow = vm.outOfMemory();
        }
    handle: {
        // The statement of the instruction at pc ended with `flow`.
        const Instruction &in = body->code[size_t(pc)];
        const StatementInfo &s = body->statements[in.stmt];
        dirty = false;
        if (flow == Flow::Error && in.onFailure >= 0 && swallowIntoErr(vm)) {
            // The condition's temporaries go, as in the tree.
            r.clear(s.firstRegister, body->registers - s.firstRegister);
            pc = in.onFailure;
            continue;
        }
        flow = vm.afterStatement(*s.node, flow);
        int32_t next = flow == Flow::Normal ? s.next : flow == Flow::ExitFor ? s.exitFor
                     : flow == Flow::ExitDo ? s.exitDo : -1;
        if (next < 0)
            goto returned;
        r.clear(s.firstRegister, body->registers - s.firstRegister);
        pc = next;
        continue;
    }
    returned:
        // The body ended with `flow`: back to the caller of a call made here.
        if (calls.used == entered)
            break;
        {
            // (A loop's registers, For Each's list, may still hold values.)
            r.clear(0, body->registers);
            bool ok;
            VBS_BACK_TO_CALLER(ok, flow);
            pc = int32_t(ip - body->code.data());
            if (!ok) {
                // The caller's statement fails as the call did.
                flow = flow == Flow::Abort ? Flow::Abort : Flow::Error;
                goto handle;
            }
            ++pc;
            continue;
        }
    }
#undef VBS_NEXT
#undef VBS_JUMP
#undef VBS_CHECK
#undef VBS_BACK_TO_CALLER
#undef VBS_CALL
#undef VBS_CALL_WITH_ME
    Interpreter::emptySlots(slots, countingSlots);
    vm.giveBackSlots(slots, workSlots());
    return flow;
}

} // namespace vbs
