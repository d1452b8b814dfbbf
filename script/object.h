#pragma once

// The dispatch interface: the one way objects reach scripts.
//
// Host objects (the host window, its control arrays and elements), built-in objects
// (Err, Dictionary, RegExp, the file system objects, WScript) and instances of script
// classes all derive from Object. A script names a member by text; the interpreter
// asks memberId() once per call site and object type (the answer is cached against
// memberTable()), then calls invoke() with the id. Member id 0 is the default member,
// so `obj(3)` and `obj(3) = x` reach it without a name. Arguments arrive in source
// order; for a property assignment the assigned value is the last argument. An
// argument that the script passed by reference arrives as a Ref variant (see
// value.h); an object that writes back through it uses deref().

#include "value.h"

#include <atomic>
#include <span>
#include <string>
#include <vector>

namespace vbs {

class Interpreter;

enum class CallKind { Get, Let, Set, Method };

constexpr int DefaultMember = 0;
constexpr int UnknownMember = -1;

class Object {
public:
    Object() { s_live.fetch_add(1, std::memory_order_relaxed); }
    Object(const Object &other) : m_scriptClass(other.m_scriptClass) { s_live.fetch_add(1, std::memory_order_relaxed); }
    Object &operator=(const Object &) = delete;
    virtual ~Object() { s_live.fetch_sub(1, std::memory_order_relaxed); }

    // How many objects exist in the process, of every kind and engine: code
    // run again and again must bring it back where it was, which shows a leak
    // (a cycle left unbroken, a reference never let go) in any build.
    static long liveCount() { return s_live.load(std::memory_order_relaxed); }

    void retain() { ++m_refs; }
    void release() { if (--m_refs == 0) lastReleased(); }
    int refCount() const { return m_refs; }

    // The name TypeName() reports.
    virtual std::u16string typeName() const = 0;
    // The member id for a case-folded name, or UnknownMember.
    virtual int memberId(std::u16string_view foldedName) { (void)foldedName; return UnknownMember; }
    // Objects of one kind that number their members alike share a table key, so
    // that a call site's cached id stays valid for all of them.
    virtual const void *memberTable() const { return this; }
    // Gets, assigns or calls a member. Returns false after raising a script error
    // through the interpreter (Interpreter::raise); returns true otherwise.
    virtual bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result);
    // The items For Each walks over; false (after raising) when not a collection.
    virtual bool enumerate(Interpreter &vm, std::vector<Variant> &items);
    // An instance of a script class, which the interpreter calls without invoke().
    bool isScriptClass() const { return m_scriptClass; }

protected:
    // Called when the last reference goes; deletes by default.
    virtual void lastReleased() { delete this; }
    bool m_scriptClass = false; // set by script class instances only

private:
    int m_refs = 0;
    static inline std::atomic<long> s_live{0};
};

// Holds a counted reference to an object.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T *p) : m_p(p) { if (m_p) m_p->retain(); }
    Ref(const Ref &o) : m_p(o.m_p) { if (m_p) m_p->retain(); }
    Ref &operator=(const Ref &o) { Ref tmp(o); std::swap(m_p, tmp.m_p); return *this; }
    ~Ref() { if (m_p) m_p->release(); }
    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
private:
    T *m_p = nullptr;
};

// A helper for simple objects: members declared as a table of names.
class SimpleObject : public Object {
public:
    int memberId(std::u16string_view foldedName) override;
    const void *memberTable() const override { return &memberNames(); }
protected:
    // Case-folded member names; index + 1 is the member id. The default member, if
    // any, is answered by invoke() for id 0.
    virtual const std::vector<std::u16string> &memberNames() const = 0;
};

} // namespace vbs
