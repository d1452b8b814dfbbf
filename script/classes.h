#pragma once

// Instances of script classes, and the object GetRef returns.

#include "ast.h"
#include "object.h"

namespace vbs {

// An object made of script code (a class instance, a GetRef). Hosts may keep
// one after the engine is reset or destroyed; the interpreter then orphans it:
// it forgets its code and fails every call, instead of reaching freed code.
class ScriptObject : public Object {
public:
    explicit ScriptObject(Interpreter &vm);
    ~ScriptObject() override;
    uint64_t generation() const { return m_generation; }
    bool orphaned() const { return m_vm == nullptr; }
    bool belongsTo(const Interpreter &vm) const { return m_vm == &vm; }
    // Drops every link to the interpreter and to the code.
    virtual void orphan() { m_vm = nullptr; }
    // Lets go of the values the object holds (after every object of its code
    // was orphaned, so that none of them reaches the code as they go).
    virtual void releaseHeld() {}

protected:
    Interpreter *m_vm;
    uint64_t m_generation;
};

class ClassInstance : public ScriptObject {
public:
    ClassInstance(Interpreter &vm, ClassInfo *info);

    std::u16string typeName() const override { return m_typeName; }
    void orphan() override;
    void releaseHeld() override;
    int memberId(std::u16string_view foldedName) override;
    const void *memberTable() const override { return m_info; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;
    bool enumerate(Interpreter &vm, std::vector<Variant> &items) override;

    ClassInfo *info() const { return m_info; }
    std::vector<Variant> &fields() { return m_fields; }
    // Runs Class_Initialize; false when it failed.
    bool initialize();
    // Calls a member from inside the class (private members allowed).
    bool invokeInternal(int index, CallKind kind, std::span<Variant> args, Variant &result, bool fromInside);

protected:
    void lastReleased() override;

private:
    ClassInfo *m_info;
    std::u16string m_typeName;
    std::vector<Variant> m_fields;
};

// What GetRef returns: calling its default member calls the procedure.
class ProcedureRef : public ScriptObject {
public:
    ProcedureRef(Interpreter &vm, Procedure *proc) : ScriptObject(vm), m_proc(proc) {}
    std::u16string typeName() const override { return u"Object"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;
private:
    Procedure *m_proc;
};

} // namespace vbs
