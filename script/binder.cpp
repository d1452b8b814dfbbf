// The binder: gives every name of a freshly parsed unit its meaning.
//
// Runs once per unit, after parsing, when every declaration of the unit is
// known (procedures and Dim may follow their first use). Procedures and classes
// join the global scope first, then declared and implicitly assigned globals,
// then implicit locals; finally each name is bound to the first of: the
// function's own result, a local slot, a member of the enclosing class, a global
// entry, a built-in, a built-in constant. Anything else is looked up when it runs.

#include "builtins.h"
#include "interpreter.h"

namespace vbs {

namespace {

bool isFunctionLike(const Procedure *p)
{
    return p && (p->kind == ProcKind::Function || p->kind == ProcKind::PropertyGet);
}

} // namespace

bool Interpreter::bindUnit(Unit &unit, Procedure *localScope, CompileError &error)
{
    (void)error;
    EngineState &st = *m_state;
    // Option Explicit holds for the code it heads, as in a script block.
    bool strict = unit.optionExplicit;
    for (auto &cls : unit.classes)
        st.classes[cls->name] = cls.get();
    for (auto &proc : unit.procedures) {
        GlobalEntry *e = st.find(proc->name);
        if (e && !e->proc)
            ++st.variablesMadeProcedures;
        e = st.declare(proc->name, proc->rawName);
        e->proc = proc.get();
        e->value.clear();
    }
    for (size_t i = 0; i < unit.declaredGlobals.size(); ++i) {
        const std::u16string &name = unit.declaredGlobals[i];
        if (localScope && localScope->slotOfName.count(name))
            continue;
        GlobalEntry *e = st.declare(name, unit.rawDeclaredGlobals[i]);
        e->declared = true;
    }
    const BuiltinTable &builtins = BuiltinTable::instance();
    // Implicit declarations by assignment (under Option Explicit, by ReDim only).
    {
        for (NameExpr *n : unit.names) {
            if (!n->assignedTo || (strict && !n->redimTarget))
                continue;
            Procedure *scope = n->scope;
            if (scope) {
                if (scope->slotOfName.count(n->name) || (isFunctionLike(scope) && n->name == scope->name))
                    continue;
                if (n->cls && n->cls->memberIndex.count(n->name))
                    continue;
            }
            if (st.find(n->name) || builtins.function(n->name) || builtins.constant(n->name))
                continue;
            if (scope && scope != localScope)
                scope->addSlot(n->name);
            else
                st.declare(n->name, n->rawName);
        }
    }
    for (NameExpr *n : unit.names) {
        n->strict = strict;
        bindName(unit, *n);
    }
    return true;
}

void Interpreter::bindName(Unit &unit, NameExpr &n)
{
    (void)unit;
    EngineState &st = *m_state;
    if (Procedure *scope = n.scope) {
        if (isFunctionLike(scope) && n.name == scope->name) {
            n.kind = BindKind::ReturnValue;
            return;
        }
        auto it = scope->slotOfName.find(n.name);
        if (it != scope->slotOfName.end()) {
            n.kind = BindKind::Local;
            n.index = it->second;
            n.localConstant = scope->isConstantSlot(n.index);
            return;
        }
    }
    if (ClassInfo *cls = n.cls) {
        auto it = cls->memberIndex.find(n.name);
        if (it != cls->memberIndex.end()) {
            const ClassMemberInfo &m = cls->members[size_t(it->second)];
            if (m.kind == ClassMemberInfo::Kind::Field) {
                n.kind = BindKind::Field;
                n.index = m.field;
            } else {
                n.kind = BindKind::ClassMember;
                n.index = it->second;
            }
            return;
        }
    }
    if (GlobalEntry *e = st.find(n.name)) {
        n.kind = BindKind::Global;
        n.global = e;
        return;
    }
    const BuiltinTable &builtins = BuiltinTable::instance();
    if (const BuiltinFunction *f = builtins.function(n.name)) {
        n.kind = BindKind::Builtin;
        n.builtin = f;
        return;
    }
    if (const Variant *c = builtins.constant(n.name)) {
        n.kind = BindKind::Constant;
        n.constant = c;
        return;
    }
    n.kind = BindKind::Dynamic;
}

} // namespace vbs
