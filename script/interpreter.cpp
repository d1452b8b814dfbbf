/*
 * Turns script text into units and runs them against one replaceable EngineState. Source is parsed
 * and bound into a Unit, its top-level body runs in a Frame with slots from the value stack, and
 * the unit then goes to the state or to a list freed later. A failure travels as m_error plus a
 * false or Flow::Error return; afterStatement gives it a position or, under resumeNext, hands it
 * to the Err object. Host calls nest between beginHostCall and endHostCall, and only the outermost
 * end frees spent units and states retired by a Reset.
 */
#include "interpreter.h"
#include "reservedmemory.h"
#include "builtins.h"
#include "classes.h"
#include "convert.h"
#include "errobject.h"
#include "enginehooks.h"
#include "errors.h"
#include "bytecode.h"
#include "parser.h"
#include "run_frame.h"
#include "stackguard.h"


#include <algorithm>
#include <cstdlib>
#include <new>
#include <string_view>

namespace vbs {

namespace {
// The value stack holds every frame's slots, and compiled code's script calls
// (bytecode.h) their frames: its size bounds recursion (error 28). Its memory is
// reserved, not touched, until frames reach it.
constexpr size_t StackSlots = 1u << 22;

// QOR_ENGINE=tree: every interpreter runs its code by the tree alone.
Interpreter::RunWay runWayFromEnvironment()
{
    // The match is exact and case-sensitive: unset, "Tree" or any other text selects compiled
    // code.
    const char *way = std::getenv("QOR_ENGINE");
    return way && std::string_view(way) == "tree" ? Interpreter::RunWay::Tree : Interpreter::RunWay::Compiled;
}
} // namespace

// A name declared twice yields the first entry, with its value and first raw spelling untouched.
// `names` stores the entry's address, so entries must not move as `globals` grows.
GlobalEntry *EngineState::declare(const std::u16string &folded, const std::u16string &raw)
{
    if (GlobalEntry *e = find(folded))
        return e;
    globals.emplace_back();
    GlobalEntry &e = globals.back();
    e.name = folded;
    e.rawName = raw;
    names.emplace(folded, &e);
    return &e;
}

EngineState::~EngineState()
{
    // Release values (running terminators) while the code they need still exists.
    for (auto &g : globals)
        g.value.clear();
}

bool Object::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    (void)id; (void)kind; (void)args; (void)result;
    return vm.raise(err::NoSuchMember);
}

bool Object::enumerate(Interpreter &vm, std::vector<Variant> &items)
{
    (void)items;
    return vm.raise(err::NotCollection);
}

Interpreter::Interpreter()
{
    m_runWay = runWayFromEnvironment();
    m_state = std::make_unique<EngineState>();
    // Numbering starts at 1 because orphanScriptObjects() takes 0 to mean every generation.
    m_state->generation = 1;
    updateAborting();
    // Raw storage only: reserved, untouched pages, and slots are constructed as
    // frames first reach them (growStack), so start-up never pays for the whole
    // stack.
    m_stack = static_cast<Variant *>(reserveMemory(StackSlots * sizeof(Variant)));
    // Counts constructed slots, not reserved ones; the destructor destroys exactly this many.
    m_stackSize = 0;
    // The raw pointer is for quick access; m_errRef is the reference that keeps the object alive.
    m_err = new ErrObject;
    m_errRef = Ref<ErrObject>(m_err);
}

Interpreter::~Interpreter()
{
    // The stop flags go up before anything is released, so script code started by a release finds
    // the run already stopped. States go first, then the objects are orphaned, and the stack slots
    // that may hold the last references go after that.
    m_stopAll = true;
    m_aborting = true;
    m_state.reset();
    m_retired.clear();
    orphanScriptObjects(0);
    for (size_t i = m_stackSize; i-- > 0;)
        m_stack[i].~Variant();
    releaseMemory(m_stack, StackSlots * sizeof(Variant));
    releaseMemory(m_callRecords.base, m_callRecords.reserved);
}

void Interpreter::reserveCallRecords(size_t bytes)
{
    m_callRecords.base = reserveMemory(bytes);
    m_callRecords.reserved = bytes;
}

// Constructs slots up to at least `needed`, doubling to keep calls rare: with 1024 built and 1500
// needed, the target is 2048 and slots 1024 to 2047 are built. The storage never moves, so
// pointers into existing frames stay valid. A request beyond StackSlots raises before anything
// changes.
bool Interpreter::growStack(size_t needed)
{
    if (needed > StackSlots)
        return raise(err::OutOfStack);
    size_t target = std::min(StackSlots, std::max({needed, m_stackSize * 2, size_t(1024)}));
    for (size_t i = m_stackSize; i < target; ++i)
        new (m_stack + i) Variant();
    m_stackSize = target;
    return true;
}

const EngineHooks &Interpreter::hooks() const
{
    static const EngineHooks none;
    return m_hooks ? *m_hooks : none;
}

// Replaces the pending error whole, so an earlier position or compile mark is dropped and callers
// set such fields after this call. The constant false lets a caller write `return raise(...)`.
bool Interpreter::raise(int number, std::u16string description, std::u16string source)
{
    m_error = ScriptError();
    m_error.number = number;
    m_error.description = description.empty() ? errorDescription(number) : std::move(description);
    // Err.Source names the engine for the errors it raises itself.
    m_error.source = source.empty() ? std::u16string(RuntimeErrorSource) : std::move(source);
    return false;
}

void Interpreter::resetState()
{
    auto fresh = std::make_unique<EngineState>();
    fresh->generation = m_state->generation + 1;
    if (m_running > 0) {
        // Code of the old state is still on the stack: keep it until it unwinds.
        m_retired.push_back(std::move(m_state));
        m_state = std::move(fresh);
    } else {
        // Nothing is running: release the old values now, running the
        // terminators of objects that go, while their code still exists.
        beginHostCall();
        // Named objects are left for the second pass, so terminators run by the first can still
        // use them.
        for (auto &g : m_state->globals)
            if (!g.isNamedObject)
                g.value.clear();
        for (auto &g : m_state->globals)
            g.value.clear();
        // An error left by a terminator is dropped here; a reset reports none.
        clearPendingError();
        endHostCall();
        uint64_t old = m_state->generation;
        // The old state is destroyed only once m_state names the new one. Objects that outlive it,
        // such as members of a cycle, are orphaned afterwards by the generation noted above.
        std::swap(m_state, fresh);
        fresh.reset();
        orphanScriptObjects(old);
    }
    updateAborting();
    m_err->clear();
}

void Interpreter::orphanScriptObjects(uint64_t generation)
{
    // Every doomed object forgets its code before any lets go of what it holds:
    // objects that hold each other (a cycle the reset could not free) would
    // otherwise reach the freed code of their class as the last reference goes.
    std::vector<Ref<ScriptObject>> doomed;
    // The references gathered here keep each object alive through both passes below, and spare
    // this loop from a set that changes while it is walked.
    for (ScriptObject *o : m_scriptObjects)
        if (generation == 0 || o->generation() == generation)
            doomed.emplace_back(o);
    for (const Ref<ScriptObject> &o : doomed) {
        m_scriptObjects.erase(o.get());
        o->orphan();
    }
    for (const Ref<ScriptObject> &o : doomed)
        o->releaseHeld();
}

void Interpreter::beginHostCall()
{
    // Only the outermost call sets the stack limit, clocks and tick count; a nested one spends
    // what its caller has left. An interrupt requested while nothing ran is discarded here.
    if (m_running == 0) {
        m_stackLimit = stackLimit();
        restartClocks();
        m_interrupt.store(false);
        m_ticksLeft = TicksPerLook;
    }
    ++m_running;
    // Each level remembers its generation. If a call under generation 1 resets the engine and the
    // host then calls in again, the inner call runs under 2, and the outer one gets 1 back and
    // remains recognizable as old.
    m_savedGenerations.push_back(m_runGeneration);
    m_runGeneration = m_state->generation;
    updateAborting();
}

void Interpreter::endHostCall()
{
    m_runGeneration = m_savedGenerations.back();
    m_savedGenerations.pop_back();
    // The stop flag outlives nested calls, so an interruption unwinds every level before it is
    // lowered.
    if (--m_running == 0)
        m_stopAll = false;
    updateAborting();
    if (m_running == 0) {
        m_spentUnits.clear();
        if (!m_retired.empty()) {
            // The numbers are copied out first because clearing m_retired destroys the states that
            // hold them.
            std::vector<uint64_t> gone;
            for (auto &st : m_retired)
                gone.push_back(st->generation);
            m_retired.clear();
            for (uint64_t g : gone)
                orphanScriptObjects(g);
        }
    }
}

bool Interpreter::checkStackSlow()
{
    if (stackNearlyExhausted())
        return raise(err::OutOfStack);
    return true;
}

// The periodic look at everything that may stop a run: an interrupt first, then the host's
// callbacks, then aborting(), last because a callback may itself have reset or stopped the engine.
bool Interpreter::slowTick()
{
    m_ticksLeft = TicksPerLook;
    if (m_interrupt.load()) {
        m_interrupt.store(false);
        m_stopAll = true;
        updateAborting();
        return raise(err::Interrupted, u"Script execution interrupted");
    }
    if (m_timeoutMs > 0 || onStillRunning) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point now = Clock::now();
        if (onStillRunning && now - m_servedAt >= std::chrono::milliseconds(StillRunningEveryMs)) {
            onStillRunning();
            // Read again after the callback, so that its own duration does not count towards the
            // next interval.
            m_servedAt = Clock::now();
        }
        if (m_timeoutMs > 0 && now - m_timeoutFrom > std::chrono::milliseconds(m_timeoutMs)) {
            if (onTimeout)
                onTimeout();
            // A host that let the statement go on is asked again after another
            // whole time-out, not at once and not never.
            m_timeoutFrom = Clock::now();
        }
    }
    if (aborting())
        return raise(err::Interrupted, u"Script execution interrupted");
    return true;
}

void Interpreter::restartClocks()
{
    m_timeoutFrom = m_servedAt = std::chrono::steady_clock::now();
}

Flow Interpreter::outOfMemory()
{
    raise(err::OutOfMemory);
    return Flow::Error;
}

Flow Interpreter::afterStatement(const Stmt &s, Flow f)
{
    // An abort outranks the statement's own outcome: even Flow::Normal becomes an error. A stop
    // error already pending is kept; any other is replaced.
    if (aborting()) {
        if (!err::isStop(m_error.number))
            raise(err::Interrupted, u"Script execution interrupted");
        return Flow::Error;
    }
    if (f != Flow::Error)
        return f;
    // The innermost statement sets the position first, and the enclosing ones the error passes
    // through leave it alone.
    if (!m_error.located) {
        m_error.located = true;
        m_error.line = s.line;
        m_error.column = s.column;
        // Executed text comes before the procedure: runLocalCode() copies the procedure's frame,
        // but the line number belongs to the text.
        const Unit *unit = !m_frame ? nullptr : m_frame->executed ? m_frame->executed
                                              : m_frame->proc ? m_frame->proc->unit : nullptr;
        if (unit) {
            m_error.sourceLine = std::u16string(unit->lineText(s.line));
            m_error.origin = unit->origin;
        }
    }
    // Tested before resumeNext, so a script cannot carry on past a stop.
    if (err::isStop(m_error.number))
        return Flow::Error;
    if (m_frame && m_frame->resumeNext) {
        m_err->take(m_error);
        clearPendingError();
        return Flow::Normal;
    }
    return Flow::Error;
}

// Slot 0 is left for the result, so argument i lands in slot i + 1: two arguments fill slots 1 and
// 2. The count must match exactly; an omitted argument still takes its place in `args`.
bool Interpreter::callProcedure(Procedure *proc, ClassInstance *me, std::span<Variant> args, Variant *result)
{
    if (args.size() != proc->params.size())
        return raise(err::WrongArgCount);
    Variant *locals = pushFrame(proc);
    if (!locals)
        return false;
    for (size_t i = 0; i < args.size(); ++i) {
        Variant &a = args[i];
        if (a.isMissing()) {
            // An omitted argument reaches the procedure as an unusable value.
            locals[i + 1] = a;
        } else if (proc->params[i].byVal) {
            locals[i + 1] = a.deref();
        } else {
            // A reference is passed on as one, so the procedure writes to the caller's variable; a
            // plain value becomes the slot's own.
            locals[i + 1] = a.isRef() ? a : a.deref();
        }
    }
    return runFrame(proc, me, locals, result);
}

bool Interpreter::invokeMember(Object *obj, const std::u16string &foldedName, MemberCache *cache, CallKind kind,
                               std::span<Variant> args, Variant &result)
{
    int id = memberIdOf(obj, foldedName, cache);
    if (id == UnknownMember)
        return raise(err::NoSuchMember);
    // Inside a class, its own private members are reachable through Me.
    if (m_frame && m_frame->me == obj) {
        // Holds the instance during the call, in case the member drops the last other reference to
        // its own object. Id 0 is the default member, so named members count from 1 and id 3
        // becomes index 2.
        Ref<Object> keep(obj);
        auto *ci = static_cast<ClassInstance *>(obj);
        return ci->invokeInternal(id - 1, kind, args, result, true);
    }
    return invokeId(obj, id, kind, args, result);
}

int Interpreter::memberIdLookedUp(Object *obj, const std::u16string &foldedName, MemberCache *cache)
{
    int id = obj->memberId(foldedName);
    if (cache) {
        // A failed lookup is stored too, with the table it was made in.
        cache->table = obj->memberTable();
        cache->id = id;
    }
    return id;
}

bool Interpreter::instantiate(const std::u16string &className, Variant &out)
{
    auto it = m_state->classes.find(className);
    if (it == m_state->classes.end())
        return raise(err::ClassNotDefined);
    auto *inst = new ClassInstance(*this, it->second);
    // `out` takes ownership before initialize() runs script code on the instance, and still holds
    // it if that fails.
    out = Variant::object(inst);
    return inst->initialize();
}

bool Interpreter::compileFail(const CompileError &ce, const Unit &unit)
{
    // Goes first, since raise() wipes the fields set below. Marking the error located keeps
    // afterStatement() from overwriting the position with that of the statement that asked for the
    // compilation.
    raise(ce.number);
    m_error.compile = true;
    m_error.located = true;
    m_error.line = ce.line;
    m_error.column = ce.column;
    m_error.sourceLine = std::u16string(unit.lineText(ce.line));
    m_error.origin = unit.origin;
    m_error.source = CompileErrorSource;
    return false;
}

std::unique_ptr<Unit> Interpreter::compileUnit(std::u16string_view source, ErrorOrigin origin,
                                               Procedure *localScope)
{
    auto unit = std::make_unique<Unit>();
    unit->origin = origin;
    CompileError ce;
    ParseOptions options;
    options.localScope = localScope;
    if (!parseUnit(source, *unit, options, ce) || !bindUnit(*unit, localScope, ce)) {
        compileFail(ce, *unit);
        return nullptr;
    }
    // The constants are known as such before the code is compiled, which
    // passes a constant by value where it would pass a variable by reference.
    for (ConstStmt *c : unit->topLevelConsts)
        for (auto &item : c->items)
            if (item.first->kind == BindKind::Global)
                item.first->global->isConst = true;
    if (m_runWay == RunWay::Compiled)
        compileBodies(*unit);
    return unit;
}

void Interpreter::keepOrSpend(std::unique_ptr<Unit> unit, EngineState &state)
{
    // Procedures and classes stay reachable by name, GetRef and live instances
    // until Reset; nothing else points into a unit once it has run.
    if (unit->procedures.empty() && unit->classes.empty())
        m_spentUnits.push_back(std::move(unit));
    else
        state.units.push_back(std::move(unit));
}

void Interpreter::forgetStatements(const Unit &declaring)
{
    // A declaration can change what a name in a compiled statement binds to.
    if (!StatementCache::cacheable(declaring))
        m_state->statements.clear(m_spentUnits);
}

bool Interpreter::runGlobalCode(std::u16string_view source, ErrorOrigin origin)
{
    std::unique_ptr<Unit> unit = compileUnit(source, origin, nullptr);
    if (!unit)
        return false;
    forgetStatements(*unit);
    // The reference stays good because a Reset during a host call retires the state instead of
    // freeing it; a unit with procedures thus joins the state it was compiled for.
    EngineState &state = *m_state; // Reset may replace it while the code runs
    bool ok = runGlobalUnit(*unit);
    keepOrSpend(std::move(unit), state);
    return ok;
}

bool Interpreter::disassembleCode(std::u16string_view source, std::string &listing)
{
    std::unique_ptr<Unit> unit = compileUnit(source, ErrorOrigin::Code, nullptr);
    if (!unit)
        return false;
    // compileUnit() skips the bodies when running by the tree, yet a listing needs them.
    if (m_runWay == RunWay::Tree)
        compileBodies(*unit);
    forgetStatements(*unit);
    listing += disassemble(*unit->topLevel, *m_state);
    for (const auto &p : unit->procedures)
        listing += disassemble(*p, *m_state);
    for (const auto &cls : unit->classes)
        for (const auto &p : cls->procedures)
            listing += disassemble(*p, *m_state);
    keepOrSpend(std::move(unit), *m_state);
    return true;
}

bool Interpreter::runStatement(std::u16string_view source)
{
    if (Unit *cached = m_state->statements.find(source))
        return runGlobalUnit(*cached);
    std::unique_ptr<Unit> unit = compileUnit(source, ErrorOrigin::Statement, nullptr);
    if (!unit)
        return false;
    if (!StatementCache::cacheable(*unit)) {
        forgetStatements(*unit);
        EngineState &state = *m_state;
        bool ok = runGlobalUnit(*unit);
        keepOrSpend(std::move(unit), state);
        return ok;
    }
    // Cached before it runs, so the same text run from within it is found. A unit pushed out of
    // the cache may still be running further up, so it is only queued for release.
    Unit &u = *unit;
    if (std::unique_ptr<Unit> out = m_state->statements.insert(std::move(unit)))
        m_spentUnits.push_back(std::move(out));
    return runGlobalUnit(u);
}

bool Interpreter::runGlobalUnit(Unit &unit)
{
    Procedure *top = unit.topLevel.get();
    Frame frame;
    frame.locals = takeSlots(size_t(top->slotCount));
    if (!frame.locals)
        return false;
    frame.proc = top;
    Frame *saved = m_frame;
    m_frame = &frame;
    Flow flow = initGlobalConsts(unit) ? runBody(*top) : Flow::Error;
    m_frame = saved;
    giveBackSlots(frame.locals, size_t(top->slotCount));
    return flow != Flow::Error && flow != Flow::Abort;
}

bool Interpreter::initGlobalConsts(Unit &unit)
{
    // Constants are known before any statement runs, so code above the
    // declaration (and procedures called from there) can use them.
    for (ConstStmt *c : unit.topLevelConsts) {
        // Saved for each constant, so a failing one leaves the pending error as it was.
        ScriptError saved = m_error;
        if (c->exec(*this) != Flow::Normal)
            m_error = saved; // reported when the statement itself runs
    }
    return true;
}

bool Interpreter::runLocalCode(std::u16string_view source)
{
    Procedure *scope = m_frame && m_frame->proc && m_frame->proc->kind != ProcKind::TopLevel ? m_frame->proc : nullptr;
    std::unique_ptr<Unit> unit = compileUnit(source, ErrorOrigin::Executed, scope);
    if (!unit)
        return false;
    if (!scope)
        forgetStatements(*unit);
    EngineState &state = *m_state;
    Unit *u = unit.get();
    Frame frame;
    if (scope) {
        // The copy shares the procedure's `locals` pointer, so the text reads and writes the
        // procedure's own variables. With resumeNext off, an error ends the text and reaches the
        // calling statement, whose own frame decides whether to go on.
        frame = *m_frame;
        frame.resumeNext = false;
        frame.executed = u;
    } else {
        frame.proc = u->topLevel.get();
        frame.me = m_frame ? m_frame->me : nullptr;
        frame.fields = m_frame ? m_frame->fields : nullptr;
    }
    // Within a procedure no slots are taken, but takeSlots(0) must still return non-null, as null
    // means failure.
    size_t reserved = scope ? 0 : size_t(u->topLevel->slotCount);
    Variant *slots = takeSlots(reserved);
    if (!slots)
        return false;
    if (!scope)
        frame.locals = slots;
    Frame *saved = m_frame;
    m_frame = &frame;
    Flow flow = initGlobalConsts(*u) ? runBody(*u->topLevel) : Flow::Error;
    m_frame = saved;
    giveBackSlots(slots, reserved);
    keepOrSpend(std::move(unit), state);
    return flow != Flow::Error && flow != Flow::Abort;
}

bool Interpreter::evalText(std::u16string_view source, Variant &out, ErrorOrigin origin)
{
    Procedure *scope = m_frame && m_frame->proc && m_frame->proc->kind != ProcKind::TopLevel ? m_frame->proc : nullptr;
    // The scope is part of the key because the same text, say `x + 1`, can mean different
    // variables in two procedures.
    auto cached = m_state->evalCache.find({scope, std::u16string(source)});
    if (cached != m_state->evalCache.end())
        return cached->second->eval(*this, out);
    auto unit = std::make_unique<Unit>();
    unit->origin = origin;
    CompileError ce;
    ParseOptions options;
    options.localScope = scope;
    options.expressionOnly = true;
    ExprPtr expr;
    if (!parseUnit(source, *unit, options, ce, &expr))
        return compileFail(ce, *unit);
    if (!bindUnit(*unit, scope, ce))
        return compileFail(ce, *unit);
    Expr *compiled = expr.get();
    // Only text that parsed and bound gets here; failing text is parsed anew each time. The cache
    // holds a bare pointer, and the unit stored in the same state owns the expression.
    m_state->evalCache.emplace(std::make_pair(scope, std::u16string(source)), compiled);
    unit->constExprs.push_back(std::move(expr));
    EngineState *state = m_state.get();
    // Stored before evaluation, which may run code that resets the engine; the expression then
    // lives on in the retired state.
    state->units.push_back(std::move(unit));
    return compiled->eval(*this, out);
}

} // namespace vbs
