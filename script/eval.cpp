// Evaluation of expression nodes: array elements, names, and the unary, New and
// Me nodes. Calls, members and the binary operators have files of their own.

#include "arguments.h"
#include "builtins.h"
#include "classes.h"
#include "convert.h"
#include "elements.h"
#include "errors.h"
#include "interpreter.h"
#include "objects.h"

#include <array>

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
        if (i < 0 || i > a->bounds()[d])
            return vm.raise(err::Subscript);
        offset += size_t(i) * stride;
        stride *= size_t(a->bounds()[d]) + 1;
    }
    *out = &a->items[offset];
    return true;
}

Variant *elementAtSlow(Interpreter &vm, Variant &arrVar, const Variant &index, bool write)
{
    ArrayRep *a = write ? arrVar.mutableArray() : arrVar.arr();
    if (a->dims() != 1) {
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
    if (i < 0 || i > a->bounds()[0]) {
        vm.raise(err::Subscript);
        return nullptr;
    }
    return &a->items[size_t(i)];
}

namespace {

Variant *nameStorage(Interpreter &vm, NameExpr &n, bool create)
{
    Frame *f = vm.frame();
    switch (n.kind) {
    case BindKind::Local: return &f->locals[n.index].deref();
    case BindKind::ReturnValue: return &f->locals[0];
    case BindKind::Field: return f->me ? &f->me->fields()[size_t(n.index)] : nullptr;
    case BindKind::Global:
        if (!n.global->isPlainVariable())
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
        if (!global->isPlainVariable())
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
    if (kind == BindKind::Builtin) {
        std::vector<ExprPtr> none;
        return callBuiltinStatement(vm, builtin, none);
    }
    if (!eval(vm, ignored))
        return false;
    return true;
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
    // The built-in RegExp stands even beside a script's own class of that name.
    if (className == u"regexp")
        return createBuiltinObject(vm, u"vbscript.regexp", out);
    if (strict && !vm.state().classes.count(className))
        return vm.raise(err::VariableUndefined);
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
