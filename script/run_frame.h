#pragma once

// Running a procedure's frame, inline at each of the few places that call
// procedures, and an If statement of its body inline in it: a script call then
// costs two native frames less, which shows in deep recursion (fewer returns for
// the processor to predict, less stack).

#include "classes.h"
#include "interpreter.h"

namespace vbs {

inline bool Interpreter::runFrame(Procedure *proc, ClassInstance *me, Variant *locals, Variant *result)
{
    Frame frame;
    frame.locals = locals;
    frame.proc = proc;
    frame.me = me;
    frame.fields = me ? me->fields().data() : nullptr;
    frame.withBase = m_with.size();
    Frame *saved = m_frame;
    m_frame = &frame;
    Ref<Object> keepMe(me);
    Flow flow = execBlock<true>(proc->body);
    m_frame = saved;
    while (m_with.size() > frame.withBase) [[unlikely]]
        m_with.pop_back();
    bool ok = flow != Flow::Error && flow != Flow::Abort;
    if (ok && result && proc->returnsValue())
        *result = std::move(locals[0]);
    popFrame(proc, locals);
    return ok;
}

// Under On Error Resume Next, moves the pending error of a condition into Err
// and answers true: the statement then goes on as if the condition held.
bool swallowIntoErr(Interpreter &vm);

inline Flow IfStmt::run(Interpreter &vm)
{
    for (auto &branch : branches) {
        bool c;
        if (!branch.first->evalCond(vm, c)) {
            if (!swallowIntoErr(vm))
                return Flow::Error;
            c = true;
        }
        if (c)
            return vm.execBlock(branch.second);
    }
    return vm.execBlock(elseBlock);
}

} // namespace vbs
