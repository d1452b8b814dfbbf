#pragma once

// The interpreter: runs the node tree of ast.h.
//
// Design in brief:
//  - Frames: each procedure call takes slotCount variants from one preallocated
//    value stack (no heap allocation per call). Slot 0 is a function's result;
//    parameters follow, then locals. A by-reference parameter slot holds a Ref to
//    the caller's variable.
//  - Globals live in a deque of GlobalEntry, so their addresses never move and a
//    bound name keeps a direct pointer to its entry.
//  - Errors: raise() records the pending error and returns false; every eval()
//    and exec() passes the failure up as a return value. The statement loop of a
//    procedure with On Error Resume Next moves the pending error into Err and goes
//    on with the next statement; otherwise the procedure returns the failure to
//    its caller. No C++ exception crosses the interpreter (allocation failures are
//    turned into error 7 at the statement loop).
//  - Robustness: native stack use is measured against the thread's real stack, so
//    deep recursion raises error 28 long before the process would crash; a tick
//    counter checks the time-out, host interruption and Reset a few thousand times
//    a second.
//  - Reset while running: the engine's state (globals, code) is swapped for a new
//    one and the old one is kept alive until the running statement has unwound;
//    a generation number tells the running code to stop.
//  - Memory per run: code that declares a procedure or a class is kept until
//    Reset (something may call it); any other unit is freed once the outermost
//    host call has ended. Statement texts a host runs again and again are
//    compiled once and kept in a small cache (statementcache.h).

#include "ast.h"
#include "lexer.h"
#include "object.h"
#include "statementcache.h"
#include "script/support/localefacts.h"

#include <atomic>
#include <new>
#include <stdexcept>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace vbs {

class ClassInstance;
struct EngineHooks;
class ErrObject;
class ScriptObject;

struct GlobalEntry {
    std::u16string name;
    std::u16string rawName;
    Variant value;
    Procedure *proc = nullptr;
    bool isConst = false;
    bool isNamedObject = false;
    bool declared = false;
    // Whether code reads and writes the entry's value in place: it is no
    // procedure, constant or host's named object.
    bool isPlainVariable() const { return !proc && !isConst && !isNamedObject; }
};

struct ScriptError {
    int number = 0;
    std::u16string description;
    std::u16string source;
    std::u16string helpFile;   // as given to Err.Raise
    int helpContext = 0;
    int line = 0;
    int column = 0;
    std::u16string sourceLine;
    bool located = false;
    bool compile = false;
    ErrorOrigin origin = ErrorOrigin::Code; // the text `line` counts in, once located
};

// Everything Reset discards: code, globals, classes, named objects.
struct EngineState {
    std::deque<GlobalEntry> globals;
    std::unordered_map<std::u16string, GlobalEntry *> names;
    std::unordered_map<std::u16string, ClassInfo *> classes;
    std::vector<std::unique_ptr<Unit>> units;
    // Eval compiles each text once per scope; a loop over Eval reuses it.
    std::map<std::pair<Procedure *, std::u16string>, Expr *> evalCache;
    // Statements the host ran that declare nothing, by their text.
    StatementCache statements;
    bool optionExplicit = false;
    // SetLocale's choice (a Windows locale identifier) and the facts that
    // text follows in it; Reset restores the default, English (United States).
    static constexpr int32_t defaultLocale = 1033;
    int32_t locale = defaultLocale;
    const LocaleFacts *localeFacts = &usEnglish();
    uint64_t generation = 0;
    // Global variables that later code made procedures (a Function of the same
    // name run by ExecuteGlobal): compiled expressions read globals in place, so
    // once this happens they run by their trees (bytecode.h).
    uint32_t variablesMadeProcedures = 0;

    GlobalEntry *find(const std::u16string &folded)
    {
        auto it = names.find(folded);
        return it == names.end() ? nullptr : it->second;
    }
    GlobalEntry *declare(const std::u16string &folded, const std::u16string &raw);
    ~EngineState();
};

struct Frame {
    Variant *locals = nullptr;
    Procedure *proc = nullptr;
    ClassInstance *me = nullptr;
    Variant *fields = nullptr; // Me's fields, so that reading one needs no call
    bool resumeNext = false;
    // Code that Execute runs in a procedure's frame: its lines are its own, not
    // the procedure's, when an error is located.
    const Unit *executed = nullptr;
};

// An open With block: its object, and the frame whose statement opened it (a
// procedure's code sees only the With blocks of its own frame).
struct OpenWith {
    Variant object;
    const Frame *frame;
};

class Interpreter {
public:
    Interpreter();
    ~Interpreter();
    Interpreter(const Interpreter &) = delete;
    Interpreter &operator=(const Interpreter &) = delete;

    // ---- errors ----
    // Records a runtime error (description from the number when empty); returns false.
    bool raise(int number, std::u16string description = {}, std::u16string source = {});
    ScriptError &pendingError() { return m_error; }
    bool hasPendingError() const { return m_error.number != 0; }
    void clearPendingError() { m_error = ScriptError(); }
    ErrObject &errObject() { return *m_err; }
    // Aborting: the running code must unwind without running anything more.
    bool aborting() const { return m_aborting; }

    // ---- state ----
    // How code runs: compiled where it can (bytecode.h), or wholly by its
    // tree. Both ways give the same answers, and the suite runs each: an
    // interpreter starts by its tree when the environment has QOR_ENGINE=tree.
    // The way applies to code compiled after it is set.
    enum class RunWay { Compiled, Tree };
    RunWay runWay() const { return m_runWay; }
    void setRunWay(RunWay way) { m_runWay = way; }

    EngineState &state() { return *m_state; }
    void resetState();
    bool inCall() const { return m_running > 0; }
    Frame *frame() { return m_frame; }

    // ---- running code ----
    // Parses, binds and runs a unit in the global scope (AddCode, ExecuteGlobal).
    bool runGlobalCode(std::u16string_view source, ErrorOrigin origin);
    // Runs a host's statement in the global scope, compiled once per text.
    bool runStatement(std::u16string_view source);
    // Runs code in the current frame's scope (Execute).
    bool runLocalCode(std::u16string_view source);
    // Compiles `source` into the global scope, whichever way code runs, and
    // gives each body's instructions as text without running any.
    bool disassembleCode(std::u16string_view source, std::string &listing);
    // Evaluates an expression in the current frame's scope (Eval).
    bool evalText(std::u16string_view source, Variant &out, ErrorOrigin origin = ErrorOrigin::Executed);
    // Calls a procedure; args hold Refs for by-reference arguments.
    bool callProcedure(Procedure *proc, ClassInstance *me, std::span<Variant> args, Variant *result);
    // The same in steps, so that a call site can evaluate its arguments straight
    // into the new frame: pushFrame reserves the procedure's slots (null: error
    // raised), runFrame runs it and pops it, popFrame pops it unrun.
    Variant *pushFrame(Procedure *proc)
    {
        if (!checkStack() || !tick())
            return nullptr;
        return takeSlots(size_t(proc->slotCount));
    }
    // (Defined in run_frame.h, inline at each call site.)
    inline bool runFrame(Procedure *proc, ClassInstance *me, Variant *locals, Variant *result);
    // How every call's frame begins and ends, runFrame's and those compiled
    // code runs itself (bytecode.h): enterFrame fills `frame` and makes it the
    // current one, returning the caller's; leaveFrame, once the body ended
    // with `flow`, makes `caller` current again, hands a function's value to
    // `result` (when given) and pops the
    // locals, which must be the top of the value stack; it answers whether the
    // call succeeded. With `resultInFrame` the value stays in the frame's
    // result slot, which is the caller's (a CallInPlace's frame, bytecode.h),
    // and the slots after it let go of what they hold, the caller putting the
    // top back where it was. (Both in run_frame.h.)
    inline Frame *enterFrame(Frame &frame, Procedure *proc, ClassInstance *me, Variant *locals);
    inline bool leaveFrame(Frame &frame, Frame *caller, Flow flow, Variant *result, bool resultInFrame = false);
    // Runs a procedure's body in the current frame: compiled (bytecode.h), or
    // by its tree. (Defined in run_frame.h.)
    inline Flow runBody(const Procedure &proc);
    void popFrame(Procedure *proc, Variant *locals) { giveBackSlots(locals, size_t(proc->slotCount)); }
    // The value stack's slots above its top own nothing (Variant::owns), but
    // may still hold what their last user left there: a number, a date, a
    // reference to a variable that may be gone. Emptying them is the next
    // user's work, and only where it reads them before it writes them.
    //
    // `count` slots on top of the value stack, Empty (null: error raised): a
    // frame's locals.
    Variant *takeSlots(size_t count)
    {
        Variant *slots = takeSlotsAsLeft(count);
        if (slots)
            emptySlots(slots, count);
        return slots;
    }
    // Makes slots that own nothing (or held compiled code's loop states)
    // Empty variants, without a look at what they held.
    static void emptySlots(Variant *slots, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            new (slots + i) Variant();
    }
    // The same as they were left (null: error raised): the registers of
    // compiled code (bytecode.h), which its instructions write before they
    // read them.
    Variant *takeSlotsAsLeft(size_t count)
    {
        if (m_stackTop + count > m_stackSize && !growStack(m_stackTop + count))
            return nullptr;
        Variant *slots = m_stack + m_stackTop;
        m_stackTop += count;
        return slots;
    }
    // Gives back the slots last taken, letting go of what they own.
    void giveBackSlots(Variant *slots, size_t count)
    {
        letGoOf(slots, count);
        m_stackTop -= count;
    }
    // Lets go of what `count` slots own, leaving the top where it is.
    static void letGoOf(Variant *slots, size_t count)
    {
        // Clear from the top so that terminators see a consistent stack.
        for (size_t i = count; i-- > 0;)
            if (slots[i].owns())
                slots[i].clear();
    }
    // Gives back the slots from `slots` up, which own nothing.
    void dropPlainSlots(Variant *slots) { m_stackTop = size_t(slots - m_stack); }
    // The slots from `slots`, which is at or below the top, to `slots + count`
    // become the top of the value stack, as they are (null: error raised): a
    // frame of compiled code that overlaps its caller's registers, which own
    // nothing there (bytecode.h).
    Variant *takeSlotsFrom(Variant *slots, size_t count)
    {
        size_t top = size_t(slots - m_stack) + count;
        if (top > m_stackSize && !growStack(top))
            return nullptr;
        m_stackTop = top;
        return slots;
    }
    // Where the top of the value stack is (takeSlotsFrom may lower it; the
    // caller's top comes back with restoreTop).
    size_t top() const { return m_stackTop; }
    void restoreTop(size_t top) { m_stackTop = top; }
    // Room for the records of the script calls that compiled code makes itself
    // (bytecode_run.cpp): `bytes`, reserved on first use and never moved, so
    // that its size bounds that recursion. (Bytes, so that the innermost
    // record is one addition away.)
    struct CallRecords {
        void *base = nullptr;
        size_t used = 0;
        size_t reserved = 0;
    };
    CallRecords &callRecords(size_t bytes)
    {
        if (!m_callRecords.base) [[unlikely]]
            reserveCallRecords(bytes);
        return m_callRecords;
    }
    // Gets/sets/calls a member of an object.
    bool invokeMember(Object *obj, const std::u16string &foldedName, MemberCache *cache, CallKind kind,
                      std::span<Variant> args, Variant &result);
    bool invokeDefault(Object *obj, CallKind kind, std::span<Variant> args, Variant &result)
    {
        return invokeId(obj, DefaultMember, kind, args, result);
    }
    // The id of member `foldedName` of `obj` (UnknownMember: none), remembered
    // in `cache` (if any) for the next object with the same member table.
    static int memberIdOf(Object *obj, const std::u16string &foldedName, MemberCache *cache)
    {
        const void *table = obj->memberTable();
        if (cache && cache->table == table && table)
            return cache->id;
        return memberIdLookedUp(obj, foldedName, cache);
    }
    // Member `id` of `obj` invoked from outside the object, which is kept alive
    // meanwhile: the member may let go of the last reference to it.
    bool invokeId(Object *obj, int id, CallKind kind, std::span<Variant> args, Variant &result)
    {
        Ref<Object> keep(obj);
        return obj->invoke(*this, id, kind, args, result);
    }
    // Runs statements in order. Inline, so that each kind of block (a procedure
    // body, an If branch, a loop body) dispatches from its own call site, which
    // the processor predicts far better than one shared loop. Statements of the
    // kinds in Inline (an InlineKind set) run inline as well (run_frame.h).
    template <unsigned Inline = InlineNone>
    [[gnu::always_inline]] Flow execBlock(const Block &block)
    {
        for (const StmtPtr &s : block) {
            Flow f = execStatement<Inline>(*s);
            if (f != Flow::Normal || m_aborting) [[unlikely]] {
                f = afterStatement(*s, f);
                if (f != Flow::Normal)
                    return f;
            }
        }
        return Flow::Normal;
    }
    // One statement; C++ allocation failures become error 7 here, so that none
    // crosses a frame.
    template <unsigned Inline = InlineNone>
    [[gnu::always_inline]] Flow execStatement(Stmt &s)
    {
        try {
            if constexpr ((Inline & InlineIf) != 0) {
                if (s.inlineKind == InlineIf)
                    return static_cast<IfStmt &>(s).run(*this);
            }
            if constexpr ((Inline & InlineAssign) != 0) {
                if (s.inlineKind == InlineAssign)
                    return static_cast<AssignStmt &>(s).run(*this);
            }
            return s.exec(*this);
        } catch (const std::bad_alloc &) {
            return outOfMemory();
        } catch (const std::length_error &) {
            return outOfMemory();
        }
    }
    // Checks time-out, interruption and Reset now (for hosts that wait).
    bool poll() { return slowTick(); }
    bool tick()
    {
        // (Counted down, so that the count and its test are one instruction.)
        if (--m_ticksLeft != 0) [[likely]]
            return true;
        return slowTick();
    }
    // Native stack check: one compare against the limit of the thread that made the
    // outermost host call; anything below it takes the exact (slower) look.
    bool checkStack()
    {
        if (static_cast<const char *>(__builtin_frame_address(0)) >= m_stackLimit)
            return true;
        return checkStackSlow();
    }
    bool instantiate(const std::u16string &className, Variant &out);

    // ---- With ----
    std::vector<OpenWith> &withStack() { return m_with; }
    // The object of the innermost With block that the current frame opened;
    // null: none (the With blocks open in its callers are not its own).
    const Variant *withObject() const
    {
        return !m_with.empty() && m_with.back().frame == m_frame ? &m_with.back().object : nullptr;
    }

    // ---- host side ----
    std::function<void()> onTimeout;
    // Raised from the same check about every StillRunningEveryMs while a host
    // call runs (Engine::onStillRunning).
    std::function<void()> onStillRunning;
    static constexpr int StillRunningEveryMs = 50;
    // Starts the time-out and onStillRunning afresh: the time a script spends
    // waiting for its user in a box is not time it ran.
    void restartClocks();
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeout() const { return m_timeoutMs; }
    void interrupt() { m_interrupt.store(true); }
    // Called at the start of an outermost call from the host.
    void beginHostCall();
    void endHostCall();

    // What built-ins ask of the host (MsgBox, InputBox, LoadPicture): the
    // engine's hooks (enginehooks.h); empty ones when the interpreter runs alone.
    const EngineHooks &hooks() const;
    void setHooks(const EngineHooks *hooks) { m_hooks = hooks; }

    // Objects made of script code, so that they can be orphaned when their code goes.
    void registerScriptObject(ScriptObject *o) { m_scriptObjects.insert(o); }
    void unregisterScriptObject(ScriptObject *o) { m_scriptObjects.erase(o); }

    // Rnd's generator state lives with the interpreter (see builtins_math.cpp).
    std::shared_ptr<void> randomState;

private:
    bool slowTick();
    static int memberIdLookedUp(Object *obj, const std::u16string &foldedName, MemberCache *cache);
    // What follows a statement that failed, left its block or met an abort:
    // locates the error, moves it into Err under On Error Resume Next (then
    // Normal: carry on), or gives the flow to return.
    Flow afterStatement(const Stmt &s, Flow f);
    Flow outOfMemory();
    bool checkStackSlow();
    const char *m_stackLimit = reinterpret_cast<const char *>(UINTPTR_MAX);
    // Orphans the script objects of a state that is going away (all when gen is 0).
    void orphanScriptObjects(uint64_t generation);
    std::unordered_set<ScriptObject *> m_scriptObjects;
    bool bindUnit(Unit &unit, Procedure *localScope, CompileError &error);
    // Compiles a unit of `origin` in `localScope` (null: global); null after raising.
    std::unique_ptr<Unit> compileUnit(std::u16string_view source, ErrorOrigin origin, Procedure *localScope);
    // Runs a compiled unit's top-level statements in the global scope.
    bool runGlobalUnit(Unit &unit);
    // Keeps a unit that has run for as long as something may point into it.
    void keepOrSpend(std::unique_ptr<Unit> unit, EngineState &state);
    // Empties the statement cache when `declaring` declares something.
    void forgetStatements(const Unit &declaring);
    // Units nothing will run again, freed when the outermost host call ends
    // (an outer call may still be running one).
    std::vector<std::unique_ptr<Unit>> m_spentUnits;
    const EngineHooks *m_hooks = nullptr;
    void bindName(Unit &unit, NameExpr &n);
    bool compileFail(const CompileError &ce, const Unit &unit);
    bool initGlobalConsts(Unit &unit);

    RunWay m_runWay = RunWay::Compiled;
    std::unique_ptr<EngineState> m_state;
    std::vector<std::unique_ptr<EngineState>> m_retired;
    ScriptError m_error;
    Ref<ErrObject> m_errRef;
    ErrObject *m_err = nullptr;
    Frame *m_frame = nullptr;
    bool growStack(size_t needed);

    Variant *m_stack = nullptr;
    size_t m_stackSize = 0;          // slots constructed so far (grown on demand)
    size_t m_stackTop = 0;
    CallRecords m_callRecords;
    void reserveCallRecords(size_t bytes);
    std::vector<OpenWith> m_with; // the open With blocks (each closes its own, WithStmt)
    int m_running = 0;
    // Ticks till the next slow look (time-out, interruption): one in TicksPerLook.
    static constexpr uint32_t TicksPerLook = 2048;
    uint32_t m_ticksLeft = TicksPerLook;
    int m_timeoutMs = 10000;
    std::chrono::steady_clock::time_point m_timeoutFrom; // the time-out counts from here
    std::chrono::steady_clock::time_point m_servedAt;    // onStillRunning last returned
    std::atomic<bool> m_interrupt{false};
    bool m_stopAll = false;          // the host interrupted: unwind everything
    // m_stopAll, or the running code belongs to a state Reset has replaced; kept
    // up to date by updateAborting() because every statement asks.
    bool m_aborting = false;
    void updateAborting() { m_aborting = m_stopAll || m_runGeneration != m_state->generation; }
    uint64_t m_runGeneration = 0;    // the state generation the running code belongs to
    std::vector<uint64_t> m_savedGenerations;
    friend class Engine;
    friend struct BodyCode; // compiled bodies end statements as execBlock does
};

inline const Variant *Expr::peekLeaf(Interpreter &vm)
{
    if (exprKind == ExprKind::Literal)
        return &static_cast<LiteralExpr *>(this)->value;
    if (exprKind != ExprKind::Name)
        return nullptr;
    auto *name = static_cast<NameExpr *>(this);
    if (name->kind == BindKind::Local)
        return &vm.frame()->locals[name->index].deref();
    if (name->kind == BindKind::Global)
        return name->global->proc ? nullptr : &name->global->value;
    if (name->kind == BindKind::Field)
        return vm.frame()->fields ? vm.frame()->fields + name->index : nullptr;
    return nullptr;
}

inline const Variant *Expr::peek(Interpreter &vm)
{
    if (const Variant *v = peekLeaf(vm))
        return v;
    return exprKind == ExprKind::Name ? static_cast<NameExpr *>(this)->peekOther(vm) : nullptr;
}

inline Variant *NameExpr::plainVariable(Interpreter &vm)
{
    if (kind == BindKind::Local)
        return &vm.frame()->locals[index].deref();
    if (kind == BindKind::Global && global->isPlainVariable())
        return &global->value;
    if (kind == BindKind::Field && vm.frame()->fields)
        return vm.frame()->fields + index;
    return nullptr;
}

} // namespace vbs
