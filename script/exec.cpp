// Execution of statement nodes.

#include "classes.h"
#include "convert.h"
#include "elements.h"
#include "errobject.h"
#include "errors.h"
#include "interpreter.h"
#include "run_frame.h"

namespace vbs {

// (Declared in run_frame.h.) VBScript resumes with the next statement, which is
// the first one inside the block.
bool swallowIntoErr(Interpreter &vm)
{
    Frame *f = vm.frame();
    if (!f || !f->resumeNext || vm.aborting() || err::isStop(vm.pendingError().number))
        return false;
    vm.errObject().take(vm.pendingError());
    vm.clearPendingError();
    return true;
}

namespace {

inline Flow ok(bool b) { return b ? Flow::Normal : Flow::Error; }

// One pass of a loop's body and the time check. True to go round again; false
// when the loop ends here, with `flow` what the loop statement answers: Normal
// after the loop's own Exit (`exit`), else the body's flow.
inline bool loopPass(Interpreter &vm, const Block &body, Flow exit, Flow &flow)
{
    flow = vm.execBlock(body);
    if (flow == Flow::Normal) {
        if (vm.tick())
            return true;
        flow = Flow::Error;
        return false;
    }
    if (flow == exit)
        flow = Flow::Normal;
    return false;
}

// The bounds ReDim Preserve gives a fixed array, read only for their errors.
bool fixedArrayBounds(Interpreter &vm, const std::vector<ExprPtr> &boundExprs)
{
    for (const ExprPtr &e : boundExprs) {
        Variant v;
        int32_t b;
        if (!e->eval(vm, v))
            return false;
        if (!toLong(vm, v, b)) {
            if (vm.pendingError().number != err::TypeMismatch)
                return false;
            vm.clearPendingError();
            return vm.raise(err::InvalidCall);
        }
    }
    return true;
}

bool makeArray(Interpreter &vm, const std::vector<ExprPtr> &boundExprs, Variant &out, bool fixed)
{
    auto *a = new ArrayRep;
    Variant holder = Variant::array(a);
    a->fixed = fixed;
    size_t count = 1;
    for (const ExprPtr &e : boundExprs) {
        Variant v;
        int32_t b;
        if (!e->eval(vm, v) || !toLong(vm, v, b))
            return false;
        if (b < -1)
            return vm.raise(err::Subscript);
        a->addDimension(b);
        size_t n = size_t(int64_t(b) + 1);
        if (n != 0 && count > (size_t(1) << 26) / n) // 64M elements (1 GB) at most
            return vm.raise(err::OutOfMemory);
        count *= n;
    }
    a->resize(count);
    out = std::move(holder);
    return true;
}

} // namespace

Flow CallStmt::exec(Interpreter &vm)
{
    return ok(call->evalStatement(vm));
}

Flow AssignStmt::exec(Interpreter &vm)
{
    return run(vm);
}

// Set, an object's default value, and the targets without a direct store. Out of
// line, so that the common assignment stays small (it also runs inline).
Flow AssignStmt::assignOther(Interpreter &vm, Variant &v)
{
    if (isSet) {
        if (!v.isObject())
            return ok(vm.raise(err::ObjectRequired));
    } else if (v.isObject()) {
        if (!v.obj())
            return ok(vm.raise(err::ObjectVariableNotSet));
        Variant plain;
        if (!vm.invokeDefault(v.obj(), CallKind::Get, {}, plain))
            return Flow::Error;
        if (plain.isObject())
            return ok(vm.raise(err::NoSuchMember));
        v = std::move(plain);
    }
    return ok(target->assign(vm, v, isSet));
}

Flow AppendStmt::exec(Interpreter &vm)
{
    Variant *slot = target->storage(vm);
    if (slot && slot->isString()) {
        Variant t;
        if (!tail->eval(vm, t))
            return Flow::Error;
        slot = target->storage(vm);
        if (slot && slot->isString()) {
            if (slot->strRep()->oddByte || (t.isString() && t.strRep()->oddByte)) [[unlikely]] {
                // Byte strings of an odd length join byte by byte.
                Variant joined;
                if (!concatValues(vm, *slot, t, joined))
                    return Flow::Error;
                *slot = std::move(joined);
                return Flow::Normal;
            }
            if (t.isString()) {
                slot->appendString(t.str());
                return Flow::Normal;
            }
            std::u16string text;
            if (!appendText(vm, t, text))
                return Flow::Error;
            slot->appendString(text);
            return Flow::Normal;
        }
    }
    if (vm.hasPendingError())
        return Flow::Error;
    Variant v;
    if (!whole->eval(vm, v))
        return Flow::Error;
    return ok(target->assign(vm, v, false));
}

Flow IfStmt::exec(Interpreter &vm)
{
    return run(vm);
}

Flow SelectStmt::exec(Interpreter &vm)
{
    Variant v;
    if (!subject->eval(vm, v))
        return swallowIntoErr(vm) ? Flow::Normal : Flow::Error; // Resume Next runs no case at all
    bool subjectLiteral = subject->isLiteral();
    for (auto &c : cases) {
        if (c.isElse)
            return vm.execBlock(c.body);
        for (auto &e : c.values) {
            Variant x;
            int r;
            if (!e->eval(vm, x) || !compareValues(vm, v, x, subjectLiteral, e->isLiteral(), false, r)) {
                // Resume Next goes on with the statement after the Case line:
                // the first of its body.
                return swallowIntoErr(vm) ? vm.execBlock(c.body) : Flow::Error;
            }
            if (r == 0)
                return vm.execBlock(c.body);
        }
    }
    return Flow::Normal;
}

bool ForStmt::begin(Interpreter &vm, Counting &loop, Flow &flow)
{
    Variant start, end, stepValue = Variant::integer(1);
    bool boundsOk = from->eval(vm, start) && to->eval(vm, end) && (!step || step->eval(vm, stepValue));
    if (boundsOk) {
        // Bounds are numbers: strings convert once, here.
        Variant n;
        boundsOk = toNumeric(vm, start, n) && (start = n, toNumeric(vm, end, n)) && (end = n, toNumeric(vm, stepValue, n))
            && (stepValue = n, true);
        if (boundsOk && (start.isNull() || end.isNull() || stepValue.isNull()))
            boundsOk = vm.raise(err::InvalidNull);
    }
    if (!boundsOk) {
        // Under On Error Resume Next the body runs once, then Next finds no loop.
        flow = Flow::Error;
        if (!swallowIntoErr(vm))
            return false;
        if (loopPass(vm, body, Flow::ExitFor, flow))
            flow = ok(vm.raise(err::ForNotInitialized));
        return false;
    }
    double stepSign;
    if (!toDouble(vm, stepValue, stepSign)) {
        flow = Flow::Error;
        return false;
    }
    bool intLoop = (start.tag() == Tag::Integer || start.tag() == Tag::Long)
        && (end.tag() == Tag::Integer || end.tag() == Tag::Long)
        && (stepValue.tag() == Tag::Integer || stepValue.tag() == Tag::Long);
    if (!intLoop) {
        flow = var->assign(vm, start, false) ? variantLoop(vm, end, stepValue, stepSign) : Flow::Error;
        return false;
    }
    // Integer counters: the common case, without Variant arithmetic. The counter
    // starts as the start's subtype; each pass adds the step as Variant addition
    // does (an Integer counter and step give an Integer, a Long on either side a
    // Long, an overflow the next wider subtype). The body may change the
    // counter, so it is read back every time round.
    auto asInt = [](const Variant &v) -> int64_t { return v.tag() == Tag::Integer ? v.asInteger() : v.asLong(); };
    loop.cur = asInt(start);
    loop.last = asInt(end);
    loop.inc = asInt(stepValue);
    loop.isLong = start.tag() == Tag::Long;
    loop.endLong = end.tag() == Tag::Long;
    loop.stepLong = stepValue.tag() == Tag::Long;
    // A local or global counter is the same variable all along: find it once.
    loop.counter = var->exprKind == ExprKind::Name ? static_cast<NameExpr *>(var.get())->plainVariable(vm) : nullptr;
    return true;
}

bool ForStmt::storeCounterElsewhere(Interpreter &vm, const Variant &counter)
{
    if (Variant *slot = var->storage(vm)) {
        *slot = counter;
        return true;
    }
    Variant copy(counter);
    return var->assign(vm, copy, false);
}

ForStmt::Step ForStmt::advanceSlow(Interpreter &vm, Counting &loop, Flow &flow)
{
    Variant *slot = loop.counter ? loop.counter : var->storage(vm);
    Variant now;
    if (slot)
        now = *slot;
    else if (!var->eval(vm, now))
        return Step::Failed;
    if (now.tag() == Tag::Integer || now.tag() == Tag::Long) {
        loop.isLong = now.tag() == Tag::Long || loop.stepLong;
        loop.cur = (now.tag() == Tag::Integer ? now.asInteger() : now.asLong()) + loop.inc;
        return Step::Again;
    }
    // The body stored something else in the counter (a fraction, a string): step
    // it in Variant arithmetic from here on.
    auto bound = [](int64_t v, bool isLong) { return isLong ? Variant::longValue(int32_t(v)) : Variant::integer(int16_t(v)); };
    Variant stepValue = bound(loop.inc, loop.stepLong), end = bound(loop.last, loop.endLong), next;
    if (!binaryOp(vm, Op::Add, now, stepValue, next) || !var->assign(vm, next, false))
        return Step::Failed;
    flow = variantLoop(vm, end, stepValue, double(loop.inc));
    return Step::Finished;
}

Flow ForStmt::exec(Interpreter &vm)
{
    Counting loop;
    Flow flow;
    if (!begin(vm, loop, flow))
        return flow;
    for (;;) {
        bool past;
        if (!storeCounter(vm, loop, past))
            return Flow::Error;
        if (past)
            return Flow::Normal;
        if (!loopPass(vm, body, Flow::ExitFor, flow))
            return flow;
        switch (advance(vm, loop, flow)) {
        case Step::Again: break;
        case Step::Failed: return Flow::Error;
        case Step::Finished: return flow;
        }
    }
}

Flow ForStmt::variantLoop(Interpreter &vm, const Variant &end, const Variant &stepValue, double stepSign)
{
    double endD = 0;
    if (!toDouble(vm, end, endD))
        return Flow::Error;
    for (;;) {
        Variant cur;
        if (Variant *slot = var->storage(vm))
            cur = *slot;
        else if (!var->eval(vm, cur))
            return Flow::Error;
        double c;
        if (!toDouble(vm, cur, c))
            return Flow::Error;
        if (stepSign >= 0 ? c > endD : c < endD)
            break;
        Flow f;
        if (!loopPass(vm, body, Flow::ExitFor, f))
            return f;
        Variant curValue, next;
        if (!var->eval(vm, curValue) || !binaryOp(vm, Op::Add, curValue, stepValue, next) || !var->assign(vm, next, false))
            return Flow::Error;
    }
    return Flow::Normal;
}

bool ForEachStmt::begin(Interpreter &vm, Variant &items, Flow &flow)
{
    Variant c;
    flow = Flow::Error;
    if (!collection->eval(vm, c)) {
        // Under On Error Resume Next the body runs once with the error in Err,
        // then Next finds no collection to go on with (451), as Windows does.
        if (!swallowIntoErr(vm))
            return false;
        if (loopPass(vm, body, Flow::ExitFor, flow))
            flow = ok(vm.raise(err::NotCollection));
        return false;
    }
    if (c.isArray()) {
        // Iterate over a snapshot: the array is shared (copy on write).
        items = std::move(c);
        return true;
    }
    if (c.isObject() && c.obj()) {
        Ref<Object> keep(c.obj());
        std::vector<Variant> objectItems;
        if (!c.obj()->enumerate(vm, objectItems))
            return false;
        items = Variant::list(std::move(objectItems));
        return true;
    }
    // Under On Error Resume Next the body runs once, with the variable as it was.
    if (!vm.raise(c.isObject() ? err::ObjectRequired : err::NotCollection) && !swallowIntoErr(vm))
        return false;
    loopPass(vm, body, Flow::ExitFor, flow);
    return false;
}

Flow ForEachStmt::exec(Interpreter &vm)
{
    Variant items;
    Flow flow;
    if (!begin(vm, items, flow))
        return flow;
    const std::vector<Variant> &list = items.arr()->items;
    for (size_t i = 0; i < list.size(); ++i) {
        Variant item = list[i];
        if (!var->assign(vm, item, item.isObject()))
            return Flow::Error;
        if (!loopPass(vm, body, Flow::ExitFor, flow))
            return flow;
    }
    return Flow::Normal;
}

Flow DoStmt::exec(Interpreter &vm)
{
    // While/Wend has no Exit of its own: an Exit Do inside it leaves the Do around it.
    Flow exit = isWhileWend ? Flow::Normal : Flow::ExitDo;
    for (;;) {
        if (cond && preTest) {
            bool c;
            if (!cond->evalCond(vm, c)) {
                // Resume Next goes on with the next statement: the body's first.
                if (!swallowIntoErr(vm))
                    return Flow::Error;
                c = !until;
            }
            if (c == until)
                break;
        }
        Flow f;
        if (!loopPass(vm, body, exit, f))
            return f;
        if (cond && !preTest) {
            bool c;
            if (!cond->evalCond(vm, c))
                return Flow::Error; // under Resume Next: the statement after Loop
            if (c == until)
                break;
        }
    }
    return Flow::Normal;
}

Flow WithStmt::exec(Interpreter &vm)
{
    // Under Resume Next the body runs, and each of its members fails in turn.
    Variant v;
    if (!object->eval(vm, v)) {
        if (!swallowIntoErr(vm))
            return Flow::Error;
    } else if (!v.isObject() && !vm.raise(err::ObjectRequired) && !swallowIntoErr(vm)) {
        return Flow::Error;
    }
    // The object goes when the statement ends, however it ends (an exception
    // too): no frame ever finds one a statement of its own left open, and the
    // end of a call need not look (Interpreter::leaveFrame).
    struct Closing {
        std::vector<OpenWith> &stack;
        size_t depth;
        ~Closing()
        {
            while (stack.size() > depth)
                stack.pop_back();
        }
    };
    auto &stack = vm.withStack();
    Closing closing{stack, stack.size()};
    stack.push_back({std::move(v), vm.frame()});
    return vm.execBlock(body);
}

Flow DimStmt::exec(Interpreter &vm)
{
    for (Item &item : items) {
        if (!item.isArray)
            continue;
        Variant *slot = item.name->storage(vm);
        if (!slot)
            return ok(vm.hasPendingError() ? false : vm.raise(err::IllegalAssignment));
        Variant arr;
        if (item.bounds.empty()) {
            auto *a = new ArrayRep;
            arr = Variant::array(a);
        } else if (!makeArray(vm, item.bounds, arr, true)) {
            return Flow::Error;
        }
        *slot = std::move(arr);
    }
    return Flow::Normal;
}

Flow ReDimStmt::exec(Interpreter &vm)
{
    for (Item &item : items) {
        Variant *slot = item.target->storage(vm);
        if (!slot)
            return ok(vm.hasPendingError() ? false : vm.raise(err::IllegalAssignment));
        if (slot->isArray() && slot->arr()->fixed) {
            // With Preserve, Windows reads the bounds first, and one that is no
            // number is an invalid call there.
            if (preserve && !fixedArrayBounds(vm, item.bounds))
                return Flow::Error;
            return ok(vm.raise(err::FixedArray));
        }
        Variant fresh;
        if (!makeArray(vm, item.bounds, fresh, false))
            return Flow::Error;
        // The bounds may have run code that made the name a procedure's.
        slot = item.target->storage(vm);
        if (!slot)
            return ok(vm.raise(err::IllegalAssignment));
        if (preserve && slot->isArray() && slot->arr()->dims() > 0) {
            ArrayRep *old = slot->arr();
            ArrayRep *now = fresh.arr();
            if (old->dims() != now->dims())
                return ok(vm.raise(err::Subscript));
            for (size_t d = 0; d + 1 < old->dims(); ++d)
                if (old->bounds()[d] != now->bounds()[d])
                    return ok(vm.raise(err::Subscript));
            // Only the last dimension changes, so the storage keeps its layout.
            size_t n = old->items.size() < now->items.size() ? old->items.size() : now->items.size();
            bool unique = old->refs == 1;
            for (size_t i = 0; i < n; ++i)
                now->items[i] = unique ? std::move(old->items[i]) : old->items[i];
        }
        *slot = std::move(fresh);
    }
    return Flow::Normal;
}

Flow EraseStmt::exec(Interpreter &vm)
{
    // A name nothing declared is no variable to erase: undefined under Option
    // Explicit, else an Empty that is no array (Windows' 13).
    auto *name = static_cast<NameExpr *>(target.get());
    if (name->kind == BindKind::Dynamic && !vm.state().find(name->name))
        return ok(vm.raise(name->strict ? err::VariableUndefined : err::TypeMismatch));
    Variant *slot = target->storage(vm);
    if (!slot || !slot->isArray())
        return ok(vm.hasPendingError() ? false : vm.raise(err::TypeMismatch));
    ArrayRep *a = slot->mutableArray();
    if (a->fixed) {
        for (auto &v : a->items)
            v.clear();
    } else {
        a->clearDimensions();
        a->items.clear();
    }
    return Flow::Normal;
}

Flow OnErrorStmt::exec(Interpreter &vm)
{
    vm.frame()->resumeNext = resumeNext;
    vm.errObject().clear();
    return Flow::Normal;
}

Flow ConstStmt::exec(Interpreter &vm)
{
    for (auto &item : items) {
        Variant v;
        if (!item.second->eval(vm, v))
            return Flow::Error;
        NameExpr &n = *item.first;
        if (n.kind == BindKind::Global) {
            n.global->value = std::move(v);
            n.global->isConst = true;
        } else if (n.kind == BindKind::Local) {
            vm.frame()->locals[n.index] = std::move(v);
        }
    }
    return Flow::Normal;
}

} // namespace vbs
