// Evaluating the arguments of calls, writing array elements back, and calling
// procedures and built-in functions with them.

#include "arguments.h"
#include "builtins.h"
#include "classes.h"
#include "elements.h"
#include "errors.h"
#include "run_frame.h"

#include <array>
#include <cmath>

namespace vbs {

namespace {

// `a(i, j)` passed by reference when `a` is a variable holding an array: the
// indexes are evaluated once and the element is copied into a new write-back.
// 1: taken, 0: not an array element (pass it by value), -1: error raised.
int elementArgument(Interpreter &vm, CallExpr &call, size_t argumentCount, std::vector<WriteBack> &writeBacks)
{
    if (call.target->exprKind != ExprKind::Name)
        return 0;
    Variant *array = static_cast<NameExpr *>(call.target.get())->plainVariable(vm);
    if (!array || !array->isArray())
        return 0;
    std::vector<Variant> indexes(call.args.size());
    for (size_t j = 0; j < indexes.size(); ++j) {
        if (!call.args[j]) {
            vm.raise(err::Subscript);
            return -1;
        }
        if (!call.args[j]->eval(vm, indexes[j]))
            return -1;
    }
    // The indexes may have replaced the array.
    if (!array->isArray()) {
        vm.raise(err::TypeMismatch);
        return -1;
    }
    Variant *item;
    if (!arrayElement(vm, *array, indexes, &item, false))
        return -1;
    // Refs point into this vector: it must never grow after the first.
    if (writeBacks.empty())
        writeBacks.reserve(argumentCount);
    writeBacks.push_back({array, std::move(indexes), *item});
    return 1;
}

} // namespace

// Evaluates the arguments of a call. With byRef, plain variables are passed as Refs
// (for procedures, only to ByRef parameters: `params` says which).
bool evalArgs(Interpreter &vm, std::vector<ExprPtr> &exprs, ArgList &args, bool byRef, const Procedure *proc,
              std::vector<WriteBack> *writeBacks)
{
    for (size_t i = 0; i < exprs.size(); ++i) {
        Expr *e = exprs[i].get();
        if (!e) {
            args[i] = Variant::missing();
            continue;
        }
        bool wantRef = byRef && (!proc || (i < proc->params.size() && !proc->params[i].byVal))
                    && !(e->exprKind == ExprKind::Name && static_cast<NameExpr *>(e)->localConstant);
        if (wantRef) {
            if (Variant *slot = e->storage(vm)) {
                args[i] = Variant::ref(slot);
                continue;
            }
            if (vm.hasPendingError())
                return false;
            if (writeBacks && e->exprKind == ExprKind::Call) {
                int taken = elementArgument(vm, *static_cast<CallExpr *>(e), exprs.size(), *writeBacks);
                if (taken < 0)
                    return false;
                if (taken > 0) {
                    args[i] = Variant::ref(&writeBacks->back().value);
                    continue;
                }
            }
        }
        if (!e->eval(vm, args[i]))
            return false;
    }
    return true;
}

namespace {

bool applyWriteBacks(Interpreter &vm, std::vector<WriteBack> &writeBacks)
{
    for (WriteBack &w : writeBacks) {
        if (!w.array->isArray())
            continue;
        Variant *item;
        if (!arrayElement(vm, *w.array, w.indexes, &item, true))
            return false;
        *item = w.value;
    }
    return true;
}

} // namespace

// After a call with array elements passed by reference: the elements take what
// the callee left in them, even when it then failed (as a variable would have);
// the call's own error wins over any error of the write-back.
bool finishWriteBacks(Interpreter &vm, bool called, std::vector<WriteBack> &writeBacks)
{
    if (writeBacks.empty())
        return called;
    if (called)
        return applyWriteBacks(vm, writeBacks);
    if (vm.aborting())
        return false;
    ScriptError failure = vm.pendingError();
    vm.clearPendingError();
    applyWriteBacks(vm, writeBacks);
    vm.pendingError() = std::move(failure);
    return false;
}

// True when a call's arguments can be evaluated straight into the callee's frame:
// the count matches and no array element goes to a ByRef parameter (those are
// copied in and written back after the call, see WriteBack).
bool canEvalIntoFrame(const Procedure *proc, const std::vector<ExprPtr> &exprs)
{
    if (exprs.size() != proc->params.size())
        return false;
    for (size_t i = 0; i < exprs.size(); ++i)
        if (exprs[i] && exprs[i]->exprKind == ExprKind::Call && !proc->params[i].byVal)
            return false;
    return true;
}

// Calls a procedure whose arguments are evaluated straight into its new frame:
// no argument list, no copies.
bool callEvaluatingIntoFrame(Interpreter &vm, Procedure *proc, ClassInstance *me, std::vector<ExprPtr> &exprs,
                             Variant *out)
{
    Variant *locals = vm.pushFrame(proc);
    if (!locals)
        return false;
    // Until the call runs, the frame goes again on any way out, an allocation
    // failure in an argument (a C++ exception) included.
    struct Unrun {
        Interpreter &vm;
        Procedure *proc;
        Variant *locals;
        ~Unrun() { if (locals) vm.popFrame(proc, locals); }
    } unrun{vm, proc, locals};
    for (size_t i = 0; i < exprs.size(); ++i) {
        Expr *e = exprs[i].get();
        Variant &param = locals[i + 1];
        if (!e) {
            // An omitted argument reaches the procedure as an unusable value.
            param = Variant::missing();
            continue;
        }
        // Only a name can be a variable to pass by reference (array elements
        // went the other way, see canEvalIntoFrame); a constant goes by value.
        if (!proc->params[i].byVal && e->exprKind == ExprKind::Name) {
            auto *name = static_cast<NameExpr *>(e);
            Variant *variable = name->localConstant ? nullptr : name->plainVariable(vm);
            if (variable || (!name->localConstant && (variable = name->storage(vm)))) {
                param = Variant::ref(variable);
                continue;
            }
            if (vm.hasPendingError())
                return false;
        }
        if (!e->eval(vm, param))
            return false;
    }
    unrun.locals = nullptr;
    return vm.runFrame(proc, me, locals, out);
}

namespace {

// The call itself, wherever the built-in stands.
bool runBuiltin(Interpreter &vm, const BuiltinFunction *f, std::span<Variant> args, Variant &out)
{
    if (int(args.size()) < f->minArgs || int(args.size()) > f->maxArgs)
        return vm.raise(err::WrongArgCount);
    if (f->nullRule != NullRule::Own && f->nullArg < args.size() && args[f->nullArg].isNull()) [[unlikely]] {
        if (f->nullRule == NullRule::Error)
            return vm.raise(err::InvalidNull);
        out = Variant::null();
        return true;
    }
    return f->fn(vm, args, out);
}

} // namespace

bool callBuiltin(Interpreter &vm, const BuiltinFunction *f, std::span<Variant> args, Variant &out)
{
    if (f->use == BuiltinUse::StatementOnly) [[unlikely]]
        return vm.raise(err::TypeMismatch);
    return runBuiltin(vm, f, args, out);
}

namespace {

// Built-in arguments by value: a literal or variable copied from where it is.
template <class List>
[[gnu::always_inline]] inline bool builtinArguments(Interpreter &vm, std::vector<ExprPtr> &exprs, List &args)
{
    for (size_t i = 0; i < exprs.size(); ++i) {
        Expr *e = exprs[i].get();
        if (!e)
            args[i] = Variant::missing();
        else if (const Variant *value = e->peek(vm))
            args[i] = *value;
        else if (!e->eval(vm, args[i]))
            return false;
    }
    return true;
}

// The usual one to three arguments in a fixed array, without a list to set up.
template <size_t N>
[[gnu::always_inline]] inline bool callBuiltinFixed(Interpreter &vm, const BuiltinFunction *f, std::vector<ExprPtr> &exprs, Variant &out)
{
    std::array<Variant, N> args;
    if (!builtinArguments(vm, exprs, args))
        return false;
    out.clear();
    return callBuiltin(vm, f, args, out);
}

// A function of one number (BuiltinFunction::onNumber): an Integer, Long or
// Double argument read in place goes straight to the C++ function; anything
// else, and a result that is not finite, to the built-in itself, with the
// argument evaluated once.
bool callOnNumber(Interpreter &vm, const BuiltinFunction *f, Expr &argExpr, Variant &out)
{
    Variant temp;
    const Variant *arg = argExpr.peek(vm);
    if (!arg) {
        if (!argExpr.eval(vm, temp))
            return false;
        arg = &temp;
    }
    if (applyOnNumber(f->onNumber, *arg, out))
        return true;
    std::array<Variant, 1> args{*arg};
    out.clear();
    return callBuiltin(vm, f, args, out);
}

} // namespace

bool callBuiltinWith(Interpreter &vm, const BuiltinFunction *f, std::vector<ExprPtr> &exprs, Variant &out)
{
    if (f->onNumber && exprs.size() == 1 && exprs[0])
        return callOnNumber(vm, f, *exprs[0], out);
    switch (exprs.size()) {
    case 1: return callBuiltinFixed<1>(vm, f, exprs, out);
    case 2: return callBuiltinFixed<2>(vm, f, exprs, out);
    case 3: return callBuiltinFixed<3>(vm, f, exprs, out);
    default: break;
    }
    ArgList args(exprs.size());
    if (!builtinArguments(vm, exprs, args))
        return false;
    out.clear();
    return callBuiltin(vm, f, args.span(), out);
}

bool callBuiltinStatement(Interpreter &vm, const BuiltinFunction *f, std::vector<ExprPtr> &exprs)
{
    ArgList args(exprs.size());
    if (!builtinArguments(vm, exprs, args))
        return false;
    Variant ignored;
    if (!runBuiltin(vm, f, args.span(), ignored))
        return false;
    if (f->use == BuiltinUse::ValueOnly)
        return vm.raise(err::UnsupportedAutomationType);
    return true;
}

} // namespace vbs
