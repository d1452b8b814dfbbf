/*
 * Runs the members of script class instances and the procedures behind references, and stops both
 * from reaching their code once they are orphaned. Each object registers with its interpreter when
 * built and unregisters when destroyed, unless orphaning has already cut that link. A call from
 * outside goes from memberId to invoke, which checks the object and the id, and then to
 * invokeInternal, which reads or writes a field or calls a procedure. Cleanup relies on order:
 * orphan comes first, then releaseHeld.
 */
#include "classes.h"
#include "elements.h"
#include "errors.h"
#include "interpreter.h"

namespace vbs {

// Records the generation at creation, which ProcedureRef::invoke later compares with the current
// one.
ScriptObject::ScriptObject(Interpreter &vm) : m_vm(&vm), m_generation(vm.state().generation)
{
    vm.registerScriptObject(this);
}

ScriptObject::~ScriptObject()
{
    // An orphaned object may outlive its interpreter, so the pointer is used only while it is
    // still set.
    if (m_vm)
        m_vm->unregisterScriptObject(this);
}

// Copies the class name so that typeName still answers after orphan has cleared m_info. Array
// fields get their storage here, before any initializer runs.
ClassInstance::ClassInstance(Interpreter &vm, ClassInfo *info)
    : ScriptObject(vm), m_info(info), m_typeName(info->rawName)
{
    m_scriptClass = true;
    m_fields.resize(info->fields.size());
    for (size_t i = 0; i < info->fields.size(); ++i) {
        const FieldDecl &f = info->fields[i];
        if (!f.isArray)
            continue;
        auto *a = new ArrayRep;
        a->fixed = !f.bounds.empty();
        size_t count = 1;
        // Each bound is the highest index, so bounds 2 and 3 make 3 * 4 = 12 elements.
        for (int b : f.bounds) {
            a->addDimension(b);
            count *= size_t(b + 1);
        }
        // Without this the starting count of 1 would give an array declared without bounds one
        // element.
        if (f.bounds.empty())
            count = 0;
        a->resize(count);
        m_fields[i] = Variant::array(a);
    }
}

void ClassInstance::orphan()
{
    ScriptObject::orphan();
    m_info = nullptr;
}

void ClassInstance::releaseHeld()
{
    // Destroying a value can run further destructors; the swap means they find m_fields already
    // empty rather than half destroyed.
    std::vector<Variant> fields;
    fields.swap(m_fields);
}

int ClassInstance::memberId(std::u16string_view foldedName)
{
    if (!m_info)
        return UnknownMember;
    auto it = m_info->memberIndex.find(std::u16string(foldedName));
    if (it == m_info->memberIndex.end())
        return UnknownMember;
    // An id is the member's index plus one, which invoke undoes. The name is looked up as given,
    // so it must already be folded.
    return it->second + 1;
}

bool ClassInstance::initialize()
{
    // A class without an initializer counts as success.
    if (!m_info || !m_info->initialize)
        return true;
    // Holds a reference during the call, so that an initializer which stores and drops Me cannot
    // bring the count to zero while it runs.
    retain();
    bool ok = m_vm->callProcedure(m_info->initialize, this, {}, nullptr);
    release();
    return ok;
}

void ClassInstance::lastReleased()
{
    if (m_vm && m_info && m_info->terminate && !m_vm->aborting()) {
        // Keep the object alive while its terminator runs; errors in it are dropped.
        retain();
        // The last release can happen while an error is pending. The terminator starts with none,
        // and the saved error is put back afterwards, overwriting any it raised.
        ScriptError saved = m_vm->pendingError();
        m_vm->clearPendingError();
        m_vm->callProcedure(m_info->terminate, this, {}, nullptr);
        m_vm->pendingError() = saved;
        if (refCount() > 1) {
            // The terminator stored Me somewhere: it lives on.
            release();
            return;
        }
    }
    // After a terminator has run, the reference taken above is still counted at this point; it is
    // not given back.
    delete this;
}

bool ClassInstance::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    if (!m_vm || !m_info || m_vm != &vm)
        return vm.raise(err::NoSuchMember);
    // A negative defaultMember fails the range check below, as does any id outside the table.
    int index = id == DefaultMember ? m_info->defaultMember : id - 1;
    if (index < 0 || size_t(index) >= m_info->members.size())
        return m_vm->raise(err::NoSuchMember);
    return invokeInternal(index, kind, args, result, false);
}

// Trusts `index`, so callers must check it first. For Let and Set the last argument is the new
// value and those before it are indexes: f(2) = 5 arrives as {2, 5}.
bool ClassInstance::invokeInternal(int index, CallKind kind, std::span<Variant> args, Variant &result, bool fromInside)
{
    ClassMemberInfo &m = m_info->members[size_t(index)];
    if (!m.isPublic && !fromInside)
        return m_vm->raise(err::NoSuchMember);
    switch (m.kind) {
    case ClassMemberInfo::Kind::Field: {
        Variant &field = m_fields[size_t(m.field)];
        if (kind == CallKind::Let || kind == CallKind::Set) {
            // Taken before the element is looked up and stored only if that succeeds, so a bad
            // index changes nothing.
            Variant value = args.back().deref();
            if (args.size() == 1) {
                field = std::move(value);
                return true;
            }
            // An index on a field that holds no array: the member takes no arguments.
            if (!field.isArray())
                return m_vm->raise(err::NoSuchMember);
            Variant *slot;
            if (!arrayElement(*m_vm, field, args.first(args.size() - 1), &slot, true))
                return false;
            *slot = std::move(value);
            return true;
        }
        if (args.empty()) {
            result = field;
            return true;
        }
        if (field.isArray()) {
            Variant *slot;
            if (!arrayElement(*m_vm, field, args, &slot, false))
                return false;
            result = *slot;
            return true;
        }
        // Arguments on a field that holds an object go to that object's default member; an empty
        // reference falls through to the error.
        if (field.isObject() && field.obj())
            return m_vm->invokeDefault(field.obj(), CallKind::Get, args, result);
        return m_vm->raise(err::NoSuchMember);
    }
    case ClassMemberInfo::Kind::Method:
        if (kind == CallKind::Let || kind == CallKind::Set)
            return m_vm->raise(err::IllegalAssignment);
        return m_vm->callProcedure(m.method, this, args, &result);
    case ClassMemberInfo::Kind::Property: {
        Procedure *p = kind == CallKind::Let ? (m.let ? m.let : nullptr)
                     : kind == CallKind::Set ? (m.set ? m.set : nullptr) : m.get;
        // Assigning an object without Set falls back to Property Set when the class has no
        // Property Let.
        if (kind == CallKind::Let && !p && m.set && args.back().deref().isObject())
            p = m.set;
        if (!p)
            return m_vm->raise(kind == CallKind::Get || kind == CallKind::Method ? err::NoSuchMember : err::IllegalAssignment);
        // Let and Set pass no result slot, so the caller's `result` stays as it was.
        return m_vm->callProcedure(p, this, args, kind == CallKind::Get || kind == CallKind::Method ? &result : nullptr);
    }
    }
    return true;
}

bool ClassInstance::enumerate(Interpreter &vm, std::vector<Variant> &items)
{
    (void)items;
    return vm.raise(err::NotCollection);
}

bool ProcedureRef::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    // The same interpreter is not enough: m_proc belongs to the generation in which the reference
    // was made.
    if (!m_vm || m_vm != &vm || m_generation != vm.state().generation)
        return vm.raise(err::NoSuchMember);
    if (id != DefaultMember || kind == CallKind::Let || kind == CallKind::Set)
        return vm.raise(err::NoSuchMember);
    // The null instance means the procedure runs without a Me.
    return vm.callProcedure(m_proc, nullptr, args, &result);
}

} // namespace vbs
