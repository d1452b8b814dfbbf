#pragma once

// Running a procedure's frame, inline at each of the few places that call
// procedures, with the If statements and assignments of its body (and the
// assignments of those If statements) inline in it: a script call then costs
// three native frames less, which shows in deep recursion (fewer returns for the
// processor to predict, less stack).

#include "bytecode.h"
#include "classes.h"
#include "interpreter.h"

namespace vbs {

[[gnu::always_inline]] inline Flow Interpreter::runBody(const Procedure &proc)
{
    if (proc.code && !proc.code->treeFirst)
        return proc.code->run(*this, proc.body);
    return execBlock<InlineIf | InlineAssign>(proc.body);
}

// The fields of Me `me`, if any, as a frame keeps them.
[[gnu::always_inline]] inline Variant *fieldsOf(ClassInstance *me)
{
    return me ? me->fields().data() : nullptr;
}

[[gnu::always_inline]] inline Frame *Interpreter::enterFrame(Frame &frame, Procedure *proc, ClassInstance *me,
                                                             Variant *locals)
{
    frame.locals = locals;
    frame.proc = proc;
    frame.me = me;
    frame.fields = fieldsOf(me);
    Frame *caller = m_frame;
    m_frame = &frame;
    return caller;
}

[[gnu::always_inline]] inline bool Interpreter::leaveFrame(Frame &frame, Frame *caller, Flow flow, Variant *result,
                                                           bool resultInFrame)
{
    // (No With block is open: each closes itself, exec.cpp.)
    m_frame = caller;
    bool ok = flow != Flow::Error && flow != Flow::Abort;
    Variant *locals = frame.locals;
    if (resultInFrame) {
        // The value stays in the result slot; the rest of the frame lets go.
        if (!ok)
            locals[0].clear();
        letGoOf(locals + 1, size_t(frame.proc->slotCount) - 1);
        return ok;
    }
    if (ok && result && frame.proc->returnsValue())
        *result = std::move(locals[0]);
    popFrame(frame.proc, locals);
    return ok;
}

[[gnu::always_inline]] inline bool Interpreter::runFrame(Procedure *proc, ClassInstance *me, Variant *locals, Variant *result)
{
    Frame frame;
    Frame *caller = enterFrame(frame, proc, me, locals);
    Ref<Object> keepMe(me);
    Flow flow = runBody(*proc);
    return leaveFrame(frame, caller, flow, result);
}

// Under On Error Resume Next, moves the pending error of a condition into Err
// and answers true: the statement then goes on as if the condition held.
bool swallowIntoErr(Interpreter &vm);

[[gnu::always_inline]] inline Flow IfStmt::run(Interpreter &vm)
{
    for (auto &branch : branches) {
        bool c;
        if (!branch.first->evalCond(vm, c)) {
            if (!swallowIntoErr(vm))
                return Flow::Error;
            c = true;
        }
        if (c)
            return vm.execBlock<InlineAssign>(branch.second);
    }
    return vm.execBlock<InlineAssign>(elseBlock);
}

[[gnu::always_inline]] inline Flow AssignStmt::run(Interpreter &vm)
{
    Variant v;
    // A literal or a variable is copied from where it is, without a call.
    if (const Variant *p = value->peek(vm))
        v = *p;
    else if (!value->eval(vm, v))
        return Flow::Error;
    return store(vm, v);
}

[[gnu::always_inline]] inline Flow AssignStmt::store(Interpreter &vm, Variant &v)
{
    // A value that is no object into an array element, a variable or a function's
    // result: store directly.
    if (!isSet && !v.isObject()) {
        if (target->exprKind == ExprKind::Name) {
            auto *n = static_cast<NameExpr *>(target.get());
            if (Variant *slot = n->plainVariable(vm)) {
                *slot = std::move(v);
                return Flow::Normal;
            }
            if (n->kind == BindKind::ReturnValue) {
                vm.frame()->locals[0] = std::move(v);
                return Flow::Normal;
            }
        } else if (target->exprKind == ExprKind::Call) {
            bool handled;
            bool done = static_cast<CallExpr *>(target.get())->assignElement(vm, v, handled);
            if (handled)
                return done ? Flow::Normal : Flow::Error;
        }
    }
    return assignOther(vm, v);
}

[[gnu::always_inline]] inline bool ForStmt::storeCounter(Interpreter &vm, Counting &loop, bool &past)
{
    int64_t cur = loop.cur;
    past = loop.inc >= 0 ? cur > loop.last : cur < loop.last;
    Variant counter = !loop.isLong && cur >= -32768 && cur <= 32767 ? Variant::integer(int16_t(cur))
                    : cur >= INT32_MIN && cur <= INT32_MAX ? Variant::longValue(int32_t(cur))
                    : Variant::dbl(double(cur));
    if (loop.counter) [[likely]] {
        *loop.counter = counter;
        return true;
    }
    return storeCounterElsewhere(vm, counter);
}

[[gnu::always_inline]] inline bool ForStmt::stepInPlace(Counting &loop, bool &past)
{
    Variant *counter = loop.counter;
    if (!counter) [[unlikely]]
        return false;
    // (Written over in place: a number owns nothing to let go of.)
    int64_t next = counter->asWhole() + loop.inc;
    Tag t = counter->tag();
    if (t == Tag::Long || (t == Tag::Integer && loop.stepLong)) {
        if (next < INT32_MIN || next > INT32_MAX) [[unlikely]]
            return false;
        new (counter) Variant(Variant::longValue(int32_t(next)));
    } else if (t == Tag::Integer) {
        if (next < -32768 || next > 32767) [[unlikely]]
            return false;
        new (counter) Variant(Variant::integer(int16_t(next)));
    } else {
        return false;
    }
    past = loop.inc >= 0 ? next > loop.last : next < loop.last;
    return true;
}

inline ForStmt::Step ForStmt::advance(Interpreter &vm, Counting &loop, Flow &flow)
{
    if (loop.counter) [[likely]] {
        const Variant &now = *loop.counter;
        Tag t = now.tag();
        if (t == Tag::Integer || t == Tag::Long) {
            loop.isLong = t == Tag::Long || loop.stepLong;
            loop.cur = now.asWhole() + loop.inc;
            return Step::Again;
        }
    }
    return advanceSlow(vm, loop, flow);
}

} // namespace vbs
