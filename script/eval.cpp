// Evaluation of expression nodes: names, members, calls and operators.

#include "builtins.h"
#include "classes.h"
#include "convert.h"
#include "elements.h"
#include "errors.h"
#include "interpreter.h"

#include <array>
#include <new>
#include <cmath>

namespace vbs {

// Finds an element of an array; `write` makes the array unshared first.
bool arrayElement(Interpreter &vm, Variant &arrVar, std::span<Variant> idx, Variant **out, bool write)
{
    ArrayRep *a = write ? arrVar.mutableArray() : arrVar.arr();
    if (idx.size() != a->dims() || a->dims() == 0)
        return vm.raise(err::Subscript);
    size_t offset = 0;
    size_t stride = 1;
    for (size_t d = 0; d < idx.size(); ++d) {
        int32_t i;
        const Variant &iv = idx[d].deref();
        if (iv.tag() == Tag::Integer)
            i = iv.asInteger();
        else if (!toLong(vm, iv, i))
            return false;
        if (i < 0 || i > a->bounds[d])
            return vm.raise(err::Subscript);
        offset += size_t(i) * stride;
        stride *= size_t(a->bounds[d]) + 1;
    }
    *out = &a->items[offset];
    return true;
}

Variant *elementAtSlow(Interpreter &vm, Variant &arrVar, const Variant &index, bool write)
{
    ArrayRep *a = write ? arrVar.mutableArray() : arrVar.arr();
    if (a->bounds.size() != 1) {
        Variant copy = index;
        Variant *item = nullptr;
        return arrayElement(vm, arrVar, std::span<Variant>(&copy, 1), &item, write) ? item : nullptr;
    }
    int32_t i;
    const Variant &iv = index.deref();
    if (iv.tag() == Tag::Integer)
        i = iv.asInteger();
    else if (iv.tag() == Tag::Long)
        i = iv.asLong();
    else if (!toLong(vm, iv, i))
        return nullptr;
    if (i < 0 || i > a->bounds[0]) {
        vm.raise(err::Subscript);
        return nullptr;
    }
    return &a->items[size_t(i)];
}

namespace {

// Reads `name(index)` when the name is a variable holding an array: the element
// is copied straight out, and the index is read in place when it can be.
// Returns false with no error raised when the name holds no array.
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
        // The index expression may have changed the variable.
        if (!arr->isArray()) {
            handled = false;
            return false;
        }
    }
    Variant *item = elementAt(vm, *arr, *index, false);
    if (!item)
        return false;
    out = *item;
    return true;
}

// Argument values for one call, kept on the C++ stack for the usual few.
class ArgList {
public:
    explicit ArgList(size_t n) : m_size(n)
    {
        if (n > InlineCount) {
            m_heap = new Variant[n];
            m_data = m_heap;
        } else {
            m_data = reinterpret_cast<Variant *>(m_inline);
            for (size_t i = 0; i < n; ++i)
                new (&m_data[i]) Variant();
        }
    }
    ~ArgList()
    {
        if (m_heap) {
            delete[] m_heap;
        } else {
            for (size_t i = 0; i < m_size; ++i)
                m_data[i].~Variant();
        }
    }
    ArgList(const ArgList &) = delete;
    ArgList &operator=(const ArgList &) = delete;
    Variant &operator[](size_t i) { return m_data[i]; }
    std::span<Variant> span() { return {m_data, m_size}; }
    size_t size() const { return m_size; }

private:
    static constexpr size_t InlineCount = 6;
    alignas(Variant) unsigned char m_inline[InlineCount * sizeof(Variant)];
    Variant *m_heap = nullptr;
    Variant *m_data;
    size_t m_size;
};

// A by-reference array element argument is copied in and written back after the call.
struct WriteBack {
    Expr *expr;
    size_t index;
    Variant value; // the callee's variable; the argument is a Ref to it
};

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
        bool wantRef = byRef && (!proc || (i < proc->params.size() && !proc->params[i].byVal));
        if (wantRef) {
            if (Variant *slot = e->storage(vm)) {
                args[i] = Variant::ref(slot);
                continue;
            }
            if (vm.hasPendingError())
                return false;
            if (writeBacks && e->exprKind == ExprKind::Call) {
                // Refs point into this vector: it must never grow after the first.
                if (writeBacks->empty())
                    writeBacks->reserve(exprs.size());
                writeBacks->push_back({e, i, Variant()});
                WriteBack &w = writeBacks->back();
                if (!e->eval(vm, w.value))
                    return false;
                args[i] = Variant::ref(&w.value);
                continue;
            }
        }
        if (!e->eval(vm, args[i]))
            return false;
    }
    return true;
}

bool applyWriteBacks(Interpreter &vm, std::vector<WriteBack> &writeBacks, ArgList &args)
{
    (void)args;
    for (WriteBack &w : writeBacks) {
        auto *call = static_cast<CallExpr *>(w.expr);
        auto *name = dynamic_cast<NameExpr *>(call->target.get());
        if (!name)
            continue;
        Variant *slot = name->storage(vm);
        if (!slot || !slot->isArray())
            continue;
        if (!call->assign(vm, w.value, w.value.isObject()))
            return false;
    }
    return true;
}

// After a call with array elements passed by reference: the elements take what
// the callee left in them, even when it then failed (as a variable would have);
// the call's own error wins over any error of the write-back.
bool finishWriteBacks(Interpreter &vm, bool called, std::vector<WriteBack> &writeBacks, ArgList &args)
{
    if (writeBacks.empty())
        return called;
    if (called)
        return applyWriteBacks(vm, writeBacks, args);
    if (vm.aborting())
        return false;
    ScriptError failure = vm.pendingError();
    vm.clearPendingError();
    applyWriteBacks(vm, writeBacks, args);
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
        // went the other way, see canEvalIntoFrame).
        if (!proc->params[i].byVal && e->exprKind == ExprKind::Name) {
            if (Variant *variable = e->storage(vm)) {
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

// `object.Method(args)` on an instance of a script class whose member this call
// site has met before: the arguments go straight into the method's frame.
// `handled` false (nothing evaluated): the route does not apply.
bool callScriptMember(Interpreter &vm, MemberExpr &m, Object *obj, std::vector<ExprPtr> &exprs, Variant *out,
                      bool &handled)
{
    handled = false;
    if (!obj->isScriptClass())
        return false;
    auto *instance = static_cast<ClassInstance *>(obj);
    ClassInfo *info = instance->info();
    if (!info || !instance->belongsTo(vm))
        return false;
    if (m.cache.table != info) {
        m.cache.table = info;
        m.cache.id = instance->memberId(m.name);
    }
    if (m.cache.id <= 0)
        return false;
    ClassMemberInfo &member = info->members[size_t(m.cache.id - 1)];
    if (!member.isPublic && (!vm.frame() || vm.frame()->me != instance))
        return false;
    Procedure *proc = member.kind == ClassMemberInfo::Kind::Method ? member.method
                    : member.kind == ClassMemberInfo::Kind::Property ? member.get : nullptr;
    if (!proc)
        return false;
    handled = true;
    if (out)
        out->clear();
    // The caller holds the object (memberObject's holder) while the arguments run.
    if (canEvalIntoFrame(proc, exprs))
        return callEvaluatingIntoFrame(vm, proc, instance, exprs, out);
    // Array elements passed by reference: copied in, written back after the call.
    ArgList args(exprs.size());
    std::vector<WriteBack> writeBacks;
    if (!evalArgs(vm, exprs, args, true, proc, &writeBacks))
        return false;
    Variant ignored;
    return finishWriteBacks(vm, vm.callProcedure(proc, instance, args.span(), out ? out : &ignored), writeBacks, args);
}

// `object.Name` read, or `object.Name = value`, on an instance of a script class
// whose member this site has met before: a field is reached directly, a property
// or method runs without an argument list. `handled` false: the route does not
// apply (nothing was done).
bool accessScriptMember(Interpreter &vm, MemberExpr &m, Object *obj, Variant *letValue, Variant &out, bool &handled)
{
    handled = false;
    if (!obj->isScriptClass())
        return false;
    auto *instance = static_cast<ClassInstance *>(obj);
    ClassInfo *info = instance->info();
    if (!info || !instance->belongsTo(vm) || m.cache.table != info || m.cache.id <= 0)
        return false;
    ClassMemberInfo &member = info->members[size_t(m.cache.id - 1)];
    if (!member.isPublic && (!vm.frame() || vm.frame()->me != instance))
        return false;
    if (member.kind == ClassMemberInfo::Kind::Field) {
        handled = true;
        Variant &field = instance->fields()[size_t(member.field)];
        if (letValue)
            field = std::move(*letValue);
        else
            out = field;
        return true;
    }
    Procedure *proc = letValue ? (member.kind == ClassMemberInfo::Kind::Property ? member.let : nullptr)
                    : member.kind == ClassMemberInfo::Kind::Method ? member.method : member.get;
    if (!proc || proc->params.size() != (letValue ? 1u : 0u))
        return false;
    handled = true;
    Variant *locals = vm.pushFrame(proc);
    if (!locals)
        return false;
    if (letValue)
        locals[1] = std::move(*letValue);
    Ref<Object> keep(instance);
    if (!letValue)
        out.clear();
    return vm.runFrame(proc, instance, locals, letValue ? nullptr : &out);
}

bool callBuiltin(Interpreter &vm, const BuiltinFunction *f, std::span<Variant> args, Variant &out)
{
    if (int(args.size()) < f->minArgs || int(args.size()) > f->maxArgs)
        return vm.raise(err::WrongArgCount);
    return f->fn(vm, args, out);
}

bool callBuiltinWith(Interpreter &vm, const BuiltinFunction *f, std::vector<ExprPtr> &exprs, Variant &out)
{
    ArgList args(exprs.size());
    for (size_t i = 0; i < exprs.size(); ++i) {
        Expr *e = exprs[i].get();
        if (!e)
            args[i] = Variant::missing();
        else if (const Variant *value = e->peek(vm))
            args[i] = *value;
        else if (!e->eval(vm, args[i]))
            return false;
    }
    out.clear();
    return callBuiltin(vm, f, args.span(), out);
}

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
        if (!value.obj())
            return vm.raise(err::ObjectVariableNotSet);
        return vm.invokeDefault(value.obj(), CallKind::Get, args, out);
    }
    if (args.empty() && !parens) {
        out = value;
        return true;
    }
    return vm.raise(err::TypeMismatch);
}

Variant *nameStorage(Interpreter &vm, NameExpr &n, bool create)
{
    Frame *f = vm.frame();
    switch (n.kind) {
    case BindKind::Local: return &f->locals[n.index].deref();
    case BindKind::ReturnValue: return &f->locals[0];
    case BindKind::Field: return f->me ? &f->me->fields()[size_t(n.index)] : nullptr;
    case BindKind::Global:
        if (n.global->proc || n.global->isConst || n.global->isNamedObject)
            return nullptr;
        return &n.global->value;
    case BindKind::Dynamic: {
        GlobalEntry *e = vm.state().find(n.name);
        if (!e && create && !n.strict)
            e = vm.state().declare(n.name, n.rawName);
        if (!e)
            return nullptr;
        n.kind = BindKind::Global;
        n.global = e;
        return nameStorage(vm, n, create);
    }
    default: return nullptr;
    }
}

} // namespace

bool Expr::assign(Interpreter &vm, Variant &value, bool isSet)
{
    (void)value; (void)isSet;
    return vm.raise(err::IllegalAssignment);
}

bool Expr::evalStatement(Interpreter &vm)
{
    Variant ignored;
    return eval(vm, ignored);
}

// ---- names ----

bool NameExpr::eval(Interpreter &vm, Variant &out)
{
    Frame *f = vm.frame();
    switch (kind) {
    case BindKind::Local: out = f->locals[index].deref(); return true;
    case BindKind::ReturnValue: out = f->locals[0]; return true;
    case BindKind::Field: out = f->me->fields()[size_t(index)]; return true;
    case BindKind::Global:
        if (global->proc) {
            if (!global->proc->params.empty())
                return vm.raise(err::WrongArgCount);
            out.clear();
            return vm.callProcedure(global->proc, nullptr, {}, &out);
        }
        out = global->value;
        return true;
    case BindKind::ClassMember:
        return f->me->invokeInternal(index, CallKind::Get, {}, out, true);
    case BindKind::Builtin:
        return callBuiltin(vm, builtin, {}, out);
    case BindKind::Constant:
        out = *constant;
        return true;
    case BindKind::Dynamic: {
        GlobalEntry *e = vm.state().find(name);
        if (!e) {
            if (strict)
                return vm.raise(err::VariableUndefined);
            out.clear();
            return true;
        }
        kind = BindKind::Global;
        global = e;
        return eval(vm, out);
    }
    default:
        return vm.raise(err::VariableUndefined);
    }
}

const Variant *NameExpr::peekOther(Interpreter &vm)
{
    Frame *f = vm.frame();
    switch (kind) {
    case BindKind::ReturnValue: return &f->locals[0];
    case BindKind::Field: return &f->me->fields()[size_t(index)];
    case BindKind::Constant: return constant;
    default: return nullptr;
    }
}

Variant *NameExpr::storage(Interpreter &vm)
{
    if (Variant *v = plainVariable(vm))
        return v;
    return nameStorage(vm, *this, !strict);
}

bool NameExpr::assign(Interpreter &vm, Variant &value, bool isSet)
{
    (void)isSet;
    Frame *f = vm.frame();
    switch (kind) {
    case BindKind::ClassMember: {
        Variant ignored;
        std::array<Variant, 1> args{value};
        return f->me->invokeInternal(index, isSet ? CallKind::Set : CallKind::Let, args, ignored, true);
    }
    case BindKind::Global:
        if (global->isConst || global->isNamedObject || global->proc)
            return vm.raise(err::IllegalAssignment);
        global->value = std::move(value);
        return true;
    case BindKind::Builtin:
    case BindKind::Constant:
        return vm.raise(err::IllegalAssignment);
    default:
        break;
    }
    Variant *slot = nameStorage(vm, *this, true);
    if (!slot)
        return vm.raise(strict ? err::VariableUndefined : err::IllegalAssignment);
    *slot = std::move(value);
    return true;
}

bool NameExpr::evalStatement(Interpreter &vm)
{
    Variant ignored;
    if (kind == BindKind::ClassMember)
        return vm.frame()->me->invokeInternal(index, CallKind::Method, {}, ignored, true);
    if (!eval(vm, ignored))
        return false;
    return true;
}

// ---- members ----

// The object whose member is reached, held in `holder`. With `inPlace` a plain
// variable is read where it is, without a counted copy: the caller must then reach
// invokeMember (which holds the object) before anything else runs.
static bool memberObject(Interpreter &vm, MemberExpr &m, Variant &holder, Object *&obj, bool inPlace = false)
{
    const Variant *v = &holder;
    if (m.object) {
        const Variant *variable = inPlace ? m.object->peek(vm) : nullptr;
        if (variable)
            v = variable;
        else if (!m.object->eval(vm, holder))
            return false;
    } else {
        Frame *f = vm.frame();
        if (vm.withStack().size() <= (f ? f->withBase : 0))
            return vm.raise(505);
        holder = vm.withStack().back();
    }
    if (!v->isObject())
        return vm.raise(err::ObjectRequired);
    obj = v->obj();
    if (!obj)
        return vm.raise(err::ObjectRequired);
    return true;
}

bool MemberExpr::eval(Interpreter &vm, Variant &out)
{
    Variant holder;
    Object *obj;
    // Clearing `out` could release the object when `out` is the variable read in place.
    if (!memberObject(vm, *this, holder, obj, out.isEmpty()))
        return false;
    bool handled;
    bool ok = accessScriptMember(vm, *this, obj, nullptr, out, handled);
    if (handled)
        return ok;
    out.clear();
    return vm.invokeMember(obj, name, &cache, CallKind::Get, {}, out);
}

bool MemberExpr::assign(Interpreter &vm, Variant &value, bool isSet)
{
    Variant holder;
    Object *obj;
    if (!memberObject(vm, *this, holder, obj, true))
        return false;
    if (!isSet) {
        bool handled;
        Variant ignored;
        bool ok = accessScriptMember(vm, *this, obj, &value, ignored, handled);
        if (handled)
            return ok;
    }
    std::array<Variant, 1> args{std::move(value)};
    Variant ignored;
    return vm.invokeMember(obj, name, &cache, isSet ? CallKind::Set : CallKind::Let, args, ignored);
}

bool MemberExpr::evalStatement(Interpreter &vm)
{
    Variant holder;
    Object *obj;
    if (!memberObject(vm, *this, holder, obj, true))
        return false;
    Variant ignored;
    return vm.invokeMember(obj, name, &cache, CallKind::Method, {}, ignored);
}

// ---- calls ----

// The common calls take short routes: a procedure whose arguments go straight
// into its frame, a built-in function, an element of an array variable. The
// rest (and every error case) is evalGeneral().
bool CallExpr::eval(Interpreter &vm, Variant &out)
{
    if (target->exprKind == ExprKind::Name) {
        auto *n = static_cast<NameExpr *>(target.get());
        Procedure *proc = n->kind == BindKind::ReturnValue ? vm.frame()->proc
                        : n->kind == BindKind::Global ? n->global->proc : nullptr;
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
            return finishWriteBacks(vm, vm.callProcedure(proc, me, args.span(), &out), writeBacks, args);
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
                                    writeBacks, args);
        }
        // A variable: index an array without copying it.
        if (Variant *slot = n->storage(vm)) {
            if (slot->isArray()) {
                ArgList args(this->args.size());
                if (!evalArgs(vm, this->args, args, false, nullptr, nullptr))
                    return false;
                // Evaluating the indexes may have changed the variable.
                if (!slot->isArray())
                    return indexValue(vm, *slot, args.span(), out, parens);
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
    if (target->exprKind == ExprKind::Member) {
        auto *m = static_cast<MemberExpr *>(target.get());
        Variant holder;
        Object *obj;
        if (!memberObject(vm, *m, holder, obj))
            return false;
        bool handled;
        bool ok = callScriptMember(vm, *m, obj, this->args, &out, handled);
        if (handled)
            return ok;
        ArgList args(this->args.size());
        if (!evalArgs(vm, this->args, args, true, nullptr, nullptr))
            return false;
        return vm.invokeMember(obj, m->name, &m->cache, CallKind::Method, args.span(), out);
    }
    Variant value;
    if (!target->eval(vm, value))
        return false;
    ArgList args(this->args.size());
    if (!evalArgs(vm, this->args, args, value.isObject(), nullptr, nullptr))
        return false;
    return indexValue(vm, value, args.span(), out, parens);
}

bool CallExpr::evalStatement(Interpreter &vm)
{
    if (target->exprKind == ExprKind::Member) {
        auto *m = static_cast<MemberExpr *>(target.get());
        Variant holder;
        Object *obj;
        if (!memberObject(vm, *m, holder, obj))
            return false;
        bool handled;
        bool ok = callScriptMember(vm, *m, obj, this->args, nullptr, handled);
        if (handled)
            return ok;
        ArgList args(this->args.size());
        if (!evalArgs(vm, this->args, args, true, nullptr, nullptr))
            return false;
        Variant ignored;
        return vm.invokeMember(obj, m->name, &m->cache, CallKind::Method, args.span(), ignored);
    }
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
    bool done = assignElement(vm, value, handled);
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
    if (target->exprKind == ExprKind::Call) {
        // `a(1)(0) = x` writes into the inner array in place.
        Variant *inner = static_cast<CallExpr *>(target.get())->elementSlot(vm);
        if (!inner && vm.hasPendingError())
            return false;
        if (inner && inner->isArray()) {
            Variant *item;
            if (!arrayElement(vm, *inner, idx, &item, true))
                return false;
            *item = std::move(args[args.size() - 1]);
            return true;
        }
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

Variant *CallExpr::elementSlot(Interpreter &vm)
{
    Variant *base = nullptr;
    if (target->exprKind == ExprKind::Name)
        base = static_cast<NameExpr *>(target.get())->storage(vm);
    else if (target->exprKind == ExprKind::Call)
        base = static_cast<CallExpr *>(target.get())->elementSlot(vm);
    if (!base || !base->isArray())
        return nullptr;
    ArgList values(args.size());
    if (!evalArgs(vm, args, values, false, nullptr, nullptr))
        return nullptr;
    Variant *item;
    if (!arrayElement(vm, *base, values.span(), &item, true))
        return nullptr;
    return item;
}

// ---- operators ----

bool UnaryExpr::eval(Interpreter &vm, Variant &out)
{
    Variant v;
    if (!operand->eval(vm, v))
        return false;
    return unaryOp(vm, op, v, out);
}

bool NewExpr::eval(Interpreter &vm, Variant &out)
{
    if (className == u"regexp") {
        extern bool createBuiltinObject(Interpreter & vm, const std::u16string &progId, Variant &out);
        if (!vm.state().classes.count(className))
            return createBuiltinObject(vm, u"vbscript.regexp", out);
    }
    return vm.instantiate(className, out);
}

bool MeExpr::eval(Interpreter &vm, Variant &out)
{
    Frame *f = vm.frame();
    if (!f || !f->me)
        return vm.raise(err::ObjectRequired);
    out = Variant::object(f->me);
    return true;
}

} // namespace vbs
