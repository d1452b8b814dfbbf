// Member nodes (`object.name`), and the direct routes into members of script
// class instances that a call site's member cache makes possible.

#include "arguments.h"
#include "classes.h"
#include "errors.h"
#include "run_frame.h"

#include <array>

namespace vbs {

// The object whose member is reached, held in `holder`. With `inPlace` a plain
// variable is read where it is, without a counted copy: the caller must then reach
// invokeMember (which holds the object) before anything else runs.
bool memberObject(Interpreter &vm, MemberExpr &m, Variant &holder, Object *&obj, bool inPlace)
{
    const Variant *v = &holder;
    if (m.object) {
        const Variant *variable = inPlace ? m.object->peek(vm) : nullptr;
        if (variable)
            v = variable;
        else if (!m.object->eval(vm, holder))
            return false;
    } else {
        const Variant *with = vm.withObject();
        if (!with)
            return vm.raise(err::InvalidReference);
        holder = *with;
    }
    if (!v->isObject())
        return vm.raise(err::ObjectRequired);
    obj = v->obj();
    if (!obj)
        return vm.raise(err::ObjectRequired);
    return true;
}

// The member `m` names on an instance of a script class of this interpreter, when
// the code here may reach it (private members only from inside); null otherwise.
// Fills the call site's member cache.
static ClassMemberInfo *scriptMember(Interpreter &vm, MemberExpr &m, Object *obj, ClassInstance *&instance)
{
    if (!obj->isScriptClass())
        return nullptr;
    instance = static_cast<ClassInstance *>(obj);
    ClassInfo *info = instance->info();
    if (!info || !instance->belongsTo(vm))
        return nullptr;
    if (m.cache.table != info) {
        m.cache.table = info;
        m.cache.id = instance->memberId(m.name);
    }
    if (m.cache.id <= 0)
        return nullptr;
    ClassMemberInfo &member = info->members[size_t(m.cache.id - 1)];
    if (!member.isPublic && (!vm.frame() || vm.frame()->me != instance))
        return nullptr;
    return &member;
}

bool reachScriptMember(Interpreter &vm, MemberExpr &m, Object *obj, MemberUse use, ReachedMember &out)
{
    ClassMemberInfo *member = scriptMember(vm, m, obj, out.instance);
    if (!member)
        return false;
    if (member->kind == ClassMemberInfo::Kind::Field) {
        out.field = &out.instance->fields()[size_t(member->field)];
        return use != MemberUse::Call;
    }
    bool isMethod = member->kind == ClassMemberInfo::Kind::Method;
    out.proc = use == MemberUse::Let ? (isMethod ? nullptr : member->let) : isMethod ? member->method : member->get;
    return out.proc != nullptr;
}

namespace {

// `object.Method(args)` on an instance of a script class: the method runs without
// invoke(), its arguments straight in its frame unless array elements go by
// reference. `handled` false (nothing evaluated): the route does not apply.
bool callScriptMember(Interpreter &vm, MemberExpr &m, Object *obj, std::vector<ExprPtr> &exprs, Variant *out,
                      bool &handled)
{
    handled = false;
    ReachedMember reached;
    if (!reachScriptMember(vm, m, obj, MemberUse::Call, reached))
        return false;
    Procedure *proc = reached.proc;
    ClassInstance *instance = reached.instance;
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
    return finishWriteBacks(vm, vm.callProcedure(proc, instance, args.span(), out ? out : &ignored), writeBacks);
}

// `object.Name` read, or `object.Name = value`, on an instance of a script class:
// a field is reached directly, a property or method runs without an argument
// list. `handled` false: the route does not apply (nothing was done).
bool accessScriptMember(Interpreter &vm, MemberExpr &m, Object *obj, Variant *letValue, Variant &out, bool &handled)
{
    handled = false;
    ReachedMember reached;
    if (!reachScriptMember(vm, m, obj, letValue ? MemberUse::Let : MemberUse::Get, reached))
        return false;
    if (reached.field) {
        handled = true;
        if (letValue)
            *reached.field = std::move(*letValue);
        else
            out = *reached.field;
        return true;
    }
    Procedure *proc = reached.proc;
    ClassInstance *instance = reached.instance;
    if (proc->params.size() != (letValue ? 1u : 0u))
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

} // namespace

bool callMember(Interpreter &vm, MemberExpr &m, std::vector<ExprPtr> &exprs, Variant *out)
{
    Variant holder;
    Object *obj;
    if (!memberObject(vm, m, holder, obj))
        return false;
    bool handled;
    bool ok = callScriptMember(vm, m, obj, exprs, out, handled);
    if (handled)
        return ok;
    ArgList args(exprs.size());
    if (!evalArgs(vm, exprs, args, true, nullptr, nullptr))
        return false;
    Variant ignored;
    return vm.invokeMember(obj, m.name, &m.cache, CallKind::Method, args.span(), out ? *out : ignored);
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

} // namespace vbs
