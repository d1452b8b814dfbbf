// Call nodes (`target(args)`): procedure and built-in calls, array elements,
// default members, and the assignments `target(args) = value`.

#include "arguments.h"
#include "builtins.h"
#include "classes.h"
#include "elements.h"
#include "errors.h"

#include <algorithm>
#include <array>

namespace vbs {

namespace {

// Reads `value(args)`: an array element or the default member of an object.
bool indexValue(Interpreter &vm, Variant &value, std::span<Variant> args, Variant &out, bool parens)
{
    if (value.isArray()) {
        Variant *slot;
        if (!arrayElement(vm, value, args, &slot, false))
            return false;
        out = *slot;
        return true;
    }
    if (value.isObject()) {
        // A variable can have the object type and still hold a null object, so the type test alone
        // is not enough before the default member is invoked.
        if (!value.obj())
            return vm.raise(err::ObjectVariableNotSet);
        return vm.invokeDefault(value.obj(), CallKind::Get, args, out);
    }
    // A plain value passes through only when nothing at all follows the name. With x = 5, `x`
    // gives 5, while `x()` and `x(1)` both raise TypeMismatch.
    if (args.empty() && !parens) {
        out = value;
        return true;
    }
    return vm.raise(err::TypeMismatch);
}

// Reads `name(index)` when the name is a variable holding an array: the element
// is copied straight out, and the index is read in place when it can be.
// `handled` false (nothing evaluated): the name holds no array.
bool readElement(Interpreter &vm, NameExpr &name, Expr &indexExpr, Variant &out, bool &handled)
{
    Variant *arr = name.plainVariable(vm);
    handled = arr && arr->isArray();
    if (!handled)
        return false;
    Variant temp;
    const Variant *index = indexExpr.peek(vm);
    if (!index) {
        if (!indexExpr.eval(vm, temp))
            return false;
        index = &temp;
        // The index expression may have changed the variable: what it holds
        // now is read with that index, which runs no second time. (A copy:
        // an object's default member may replace the variable.)
        if (!arr->isArray()) {
            Variant now = *arr;
            return indexValue(vm, now, std::span<Variant>(&temp, 1), out, true);
        }
    }
    Variant *item = elementAt(vm, *arr, *index, false);
    if (!item)
        return false;
    out = *item;
    return true;
}

} // namespace

// The common calls take short routes: a procedure whose arguments go straight
// into its frame, a built-in function, an element of an array variable. The
// rest (and every error case) is evalGeneral().
bool CallExpr::eval(Interpreter &vm, Variant &out)
{
    if (target->exprKind == ExprKind::Name) {
        auto *n = static_cast<NameExpr *>(target.get());
        // Inside a function its own name is bound as ReturnValue, so `f(n - 1)` within f has to be
        // turned back into a call of the running procedure. Such a call also passes on the frame's
        // me, so recursion in a method stays on the same instance.
        Procedure *proc = n->kind == BindKind::ReturnValue ? vm.frame()->proc
                        : n->kind == BindKind::Global ? n->global->proc : nullptr;
        // m_intoFrameFor remembers the last procedure that passed canEvalIntoFrame with this
        // node's arguments, so repeated calls skip the test. It is compared by pointer, so a
        // different procedure under the same name is tested afresh.
        if (proc && (proc == m_intoFrameFor || canEvalIntoFrame(proc, args))) {
            m_intoFrameFor = proc;
            out.clear();
            return callEvaluatingIntoFrame(vm, proc, n->kind == BindKind::ReturnValue ? vm.frame()->me : nullptr,
                                           args, &out);
        }
        if (n->kind == BindKind::Builtin)
            return callBuiltinWith(vm, n->builtin, args, out);
        if (args.size() == 1 && args[0]) {
            bool handled;
            bool ok = readElement(vm, *n, *args[0], out, handled);
            // A false from readElement with no error pending only means the name holds no array,
            // so control goes on to evalGeneral(). Returning false there would report a failure
            // with no error behind it.
            if (handled || vm.hasPendingError())
                return ok;
        }
    }
    return evalGeneral(vm, out);
}

bool CallExpr::evalGeneral(Interpreter &vm, Variant &out)
{
    out.clear();
    if (target->exprKind == ExprKind::Name) {
        auto *n = static_cast<NameExpr *>(target.get());
        Frame *f = vm.frame();
        Procedure *proc = nullptr;
        if (n->kind == BindKind::Global && n->global->proc)
            proc = n->global->proc;
        else if (n->kind == BindKind::ReturnValue)
            proc = f->proc;
        if (n->kind == BindKind::Dynamic) {
            if (GlobalEntry *e = vm.state().find(n->name)) {
                n->kind = BindKind::Global;
                n->global = e;
                return eval(vm, out);
            }
            return vm.raise(n->strict ? err::VariableUndefined : err::TypeMismatch);
        }
        if (proc) {
            ClassInstance *me = n->kind == BindKind::ReturnValue ? f->me : nullptr;
            if (canEvalIntoFrame(proc, this->args))
                return callEvaluatingIntoFrame(vm, proc, me, this->args, &out);
            ArgList args(this->args.size());
            std::vector<WriteBack> writeBacks;
            if (!evalArgs(vm, this->args, args, true, proc, &writeBacks))
                return false;
            return finishWriteBacks(vm, vm.callProcedure(proc, me, args.span(), &out), writeBacks);
        }
        if (n->kind == BindKind::Builtin) {
            ArgList args(this->args.size());
            if (!evalArgs(vm, this->args, args, false, nullptr, nullptr))
                return false;
            return callBuiltin(vm, n->builtin, args.span(), out);
        }
        if (n->kind == BindKind::ClassMember) {
            ClassMemberInfo &m = f->me->info()->members[size_t(n->index)];
            Procedure *p = m.kind == ClassMemberInfo::Kind::Method ? m.method : m.get;
            ArgList args(this->args.size());
            std::vector<WriteBack> writeBacks;
            if (!evalArgs(vm, this->args, args, true, p, &writeBacks))
                return false;
            return finishWriteBacks(vm, f->me->invokeInternal(n->index, CallKind::Method, args.span(), out, true),
                                    writeBacks);
        }
        // A variable: index an array without copying it.
        if (Variant *slot = n->storage(vm)) {
            if (slot->isArray()) {
                ArgList args(this->args.size());
                if (!evalArgs(vm, this->args, args, false, nullptr, nullptr))
                    return false;
                // Evaluating the indexes may have changed the variable (held
                // in a copy, as in readElement).
                if (!slot->isArray()) {
                    Variant now = *slot;
                    return indexValue(vm, now, args.span(), out, parens);
                }
                Variant *item;
                if (!arrayElement(vm, *slot, args.span(), &item, false))
                    return false;
                out = *item;
                return true;
            }
        } else if (vm.hasPendingError()) {
            return false;
        }
    }
    if (target->exprKind == ExprKind::Member)
        return callMember(vm, *static_cast<MemberExpr *>(target.get()), args, &out);
    Variant value;
    if (!target->eval(vm, value))
        return false;
    // An object's default member (a GetRef procedure among them) takes arguments
    // by reference, array elements included.
    ArgList args(this->args.size());
    std::vector<WriteBack> writeBacks;
    bool toObject = value.isObject();
    if (!evalArgs(vm, this->args, args, toObject, nullptr, toObject ? &writeBacks : nullptr))
        return false;
    return finishWriteBacks(vm, indexValue(vm, value, args.span(), out, parens), writeBacks);
}

bool CallExpr::evalStatement(Interpreter &vm)
{
    if (target->exprKind == ExprKind::Member)
        return callMember(vm, *static_cast<MemberExpr *>(target.get()), args, nullptr);
    if (target->exprKind == ExprKind::Name) {
        auto *n = static_cast<NameExpr *>(target.get());
        if (args.empty() && !parens) {
            if (n->kind == BindKind::Dynamic && !vm.state().find(n->name))
                return vm.raise(n->strict ? err::VariableUndefined : err::SubNotDefined);
            if (n->kind == BindKind::Local || n->kind == BindKind::Field
                || (n->kind == BindKind::Global && !n->global->proc)) {
                // A variable named as a statement: call its object's default member.
                Variant v;
                if (!n->eval(vm, v))
                    return false;
                if (v.isObject() && v.obj()) {
                    Variant ignored;
                    return vm.invokeDefault(v.obj(), CallKind::Method, {}, ignored);
                }
                return vm.raise(err::TypeMismatch);
            }
            return n->evalStatement(vm);
        }
        if (n->kind == BindKind::Dynamic && !vm.state().find(n->name))
            return vm.raise(n->strict ? err::VariableUndefined : err::TypeMismatch);
        if (n->kind == BindKind::Builtin)
            return callBuiltinStatement(vm, n->builtin, args);
    }
    Variant ignored;
    return eval(vm, ignored);
}

bool CallExpr::assign(Interpreter &vm, Variant &value, bool isSet)
{
    CallKind kind = isSet ? CallKind::Set : CallKind::Let;
    if (target->exprKind == ExprKind::Member) {
        auto *m = static_cast<MemberExpr *>(target.get());
        Variant holder;
        Object *obj;
        if (!memberObject(vm, *m, holder, obj))
            return false;
        ArgList args(this->args.size() + 1);
        if (!evalArgs(vm, this->args, args, false, nullptr, nullptr))
            return false;
        args[args.size() - 1] = std::move(value);
        Variant ignored;
        return vm.invokeMember(obj, m->name, &m->cache, kind, args.span(), ignored);
    }
    bool handled;
    bool done = target->exprKind == ExprKind::Call ? assignNested(vm, value, kind, handled)
                                                   : assignElement(vm, value, handled);
    if (handled || vm.hasPendingError())
        return done;
    ArgList args(this->args.size() + 1);
    if (!evalArgs(vm, this->args, args, false, nullptr, nullptr))
        return false;
    args[args.size() - 1] = std::move(value);
    std::span<Variant> idx = args.span().first(args.size() - 1);
    if (target->exprKind == ExprKind::Name) {
        auto *n = static_cast<NameExpr *>(target.get());
        if (n->kind == BindKind::ClassMember) {
            Variant ignored;
            return vm.frame()->me->invokeInternal(n->index, kind, args.span(), ignored, true);
        }
        Variant *slot = n->storage(vm);
        if (!slot) {
            if (vm.hasPendingError())
                return false;
            return vm.raise(n->kind == BindKind::Dynamic ? (n->strict ? err::VariableUndefined : err::TypeMismatch)
                                                         : err::IllegalAssignment);
        }
        if (slot->isArray()) {
            Variant *item;
            if (!arrayElement(vm, *slot, idx, &item, true))
                return false;
            *item = std::move(args[args.size() - 1]);
            return true;
        }
        if (slot->isObject() && slot->obj()) {
            Variant ignored;
            Ref<Object> keep(slot->obj());
            return vm.invokeDefault(slot->obj(), kind, args.span(), ignored);
        }
        return vm.raise(err::TypeMismatch);
    }
    Variant base;
    if (!target->eval(vm, base))
        return false;
    if (base.isObject() && base.obj()) {
        Variant ignored;
        return vm.invokeDefault(base.obj(), kind, args.span(), ignored);
    }
    return vm.raise(err::TypeMismatch);
}

bool CallExpr::assignElement(Interpreter &vm, Variant &value, bool &handled)
{
    handled = false;
    if (target->exprKind != ExprKind::Name || args.size() != 1 || !args[0])
        return false;
    auto *n = static_cast<NameExpr *>(target.get());
    Variant *slot = n->plainVariable(vm);
    if (!slot && !(slot = n->storage(vm)))
        return false;
    if (!slot->isArray())
        return false;
    // From here on the outcome is final. The index may have side effects, and falling back to the
    // general route would evaluate it a second time.
    handled = true;
    Variant temp;
    const Variant *index = args[0]->peek(vm);
    if (!index) {
        if (!args[0]->eval(vm, temp))
            return false;
        index = &temp;
        // The index expression may have replaced the array.
        slot = n->storage(vm);
        if (!slot || !slot->isArray()) {
            if (slot && slot->isObject() && slot->obj()) {
                // The default member gets the index already computed, then the value: `a(5) = x`
                // passes 5, x.
                std::array<Variant, 2> both{temp, std::move(value)};
                Variant ignored;
                Ref<Object> keep(slot->obj());
                return vm.invokeDefault(slot->obj(), CallKind::Let, both, ignored);
            }
            return vm.raise(err::TypeMismatch);
        }
    }
    Variant *item = elementAt(vm, *slot, *index, true);
    if (!item)
        return false;
    *item = std::move(value);
    return true;
}

// `a(i)(j) = value`: the element of the array inside an array is written in
// place. The indexes of every level run first, left to right, and only then is
// the variable looked at, level by level: they may have replaced what it holds
// (VBScript's order; a pointer taken before them could point into a freed
// array). A level that holds an object goes on with what its default member
// gives; the last level's object takes the value through its default member.
// `handled` false: the innermost target is no variable, and nothing was evaluated.
bool CallExpr::assignNested(Interpreter &vm, Variant &value, CallKind kind, bool &handled)
{
    std::vector<CallExpr *> levels{this};
    while (levels.back()->target->exprKind == ExprKind::Call)
        levels.push_back(static_cast<CallExpr *>(levels.back()->target.get()));
    std::reverse(levels.begin(), levels.end());
    Expr &root = *levels.front()->target;
    // A member's or a function's result: nothing to write in place. (What the
    // variable holds is looked at only once the indexes have run.)
    handled = root.exprKind == ExprKind::Name && root.storage(vm);
    if (!handled)
        return false;
    std::vector<std::vector<Variant>> indexes(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        ArgList values(levels[i]->args.size());
        if (!evalArgs(vm, levels[i]->args, values, false, nullptr, nullptr))
            return false;
        for (Variant &v : values.span())
            indexes[i].push_back(std::move(v));
    }
    Variant *place = root.storage(vm);
    if (!place)
        return vm.hasPendingError() ? false : vm.raise(err::TypeMismatch);
    Variant got; // what an object's default member gave, for the levels after it
    for (size_t i = 0;; ++i) {
        std::vector<Variant> &index = indexes[i];
        bool last = i + 1 == levels.size();
        if (place->isArray()) {
            Variant *item;
            if (!arrayElement(vm, *place, index, &item, true))
                return false;
            if (last) {
                *item = std::move(value);
                return true;
            }
            place = item;
            continue;
        }
        if (!place->isObject())
            return vm.raise(err::TypeMismatch);
        if (!place->obj())
            return vm.raise(err::ObjectVariableNotSet);
        Ref<Object> keep(place->obj());
        if (last) {
            index.push_back(std::move(value));
            Variant ignored;
            return vm.invokeDefault(keep.get(), kind, index, ignored);
        }
        Variant next;
        if (!vm.invokeDefault(keep.get(), CallKind::Get, index, next))
            return false;
        got = std::move(next);
        place = &got;
    }
}

} // namespace vbs
