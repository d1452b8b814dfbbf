#pragma once

// What a host object needs from the engine, and nothing more.
//
// A host object is a C++ object that scripts reach by name: the host window
// `QOR`, its control arrays, their elements, a picture. It derives from Object
// (object.h), usually through SimpleObject with a table of member names, and
// answers invoke(vm, id, kind, args, result). This header adds the few helpers
// such an object needs so that it behaves like a VBScript object: errors with
// VBScript's numbers, arguments converted by VBScript's rules, and handles that
// stay safe after the widget behind them is gone. It keeps the host away from
// the interpreter's internals.
//
// How a script's use arrives at invoke():
//
//   script                        kind     args
//   x = QOR.Caption               Get      ()
//   QOR.Caption = "Hi"            Let      ("Hi")            the value comes last
//   Set QOR.Picture = p           Set      (p)
//   QOR.Show                      Method   ()
//   QOR.Move 1, , 3               Method   (1, <missing>, 3)  an omitted argument
//   x = QOR.Button(3)             Method   (3)               a member called with
//   QOR.Button(3).Caption = "x"   Method   (3), then Let on the element: arguments
//   QOR.Button(3) = "x"           Let      (3, "x")          is an indexed read
//
// So a property answers a read for Get and for Method alike; Call::isRead() says
// which it is. Member names arrive case-folded, so `qor.button` and `QOR.BUTTON`
// find the same member. Id 0 is the default member (`QOR.Button(3)` as a value,
// when Button's element has a default property). An argument passed by reference
// arrives as a Ref variant; Call::arg() reads through it.
//
// Errors: every helper that fails has raised the VBScript error already and
// returns false; invoke() returns that false as it is. A failure that should not
// reach the script is simply not raised (return true).
//
// Lifetime: objects are counted references. `new` gives an object with no
// owner; the first Ref or Variant that holds it owns it, and the last one to let
// go deletes it, so a host never deletes one itself. Returning an object to a
// script is `result = Variant::object(obj)` (the Variant retains it). A host
// that hands out the same handle for the same element each time keeps `Is`
// true between two reads of `QOR.Button(3)`.
//
// A script may keep an object longer than its widget lives (`Set b =
// QOR.Button(3)`, then the window is unloaded). A handle for a widget therefore
// derives from HostHandle: the host keeps a Ref to it while the widget lives and
// calls detach() when the widget goes (or overrides attached(), for instance
// with a QPointer), and every later use raises error 364 ("Object was
// unloaded") instead of touching freed memory.

#include "errors.h"
#include "object.h"
#include "value.h"

#include <cstdint>
#include <span>
#include <string>

namespace vbs {

// Raises VBScript error `number` with its own description; returns false.
bool raiseScriptError(Interpreter &vm, int number);
// The same with a description of the host's (VBScript's when empty).
bool raiseScriptError(Interpreter &vm, int number, std::u16string description);

// Argument conversions by VBScript's rules (the value of an object argument is
// its default property's). Each raises and returns false when it cannot convert.
//
// A 16-bit integer, as CInt converts (rounding half to even): 13 (type
// mismatch) for text that is not a number, 6 (overflow) outside -32768..32767.
bool argInt16(Interpreter &vm, const Variant &value, int16_t &out);
// A 32-bit integer, as CLng converts.
bool argInt32(Interpreter &vm, const Variant &value, int32_t &out);
// A number, as CDbl converts.
bool argNumber(Interpreter &vm, const Variant &value, double &out);
// Text, as CStr converts (94 for Null).
bool argText(Interpreter &vm, const Variant &value, std::u16string &out);
// A Boolean, as CBool converts.
bool argBool(Interpreter &vm, const Variant &value, bool &out);
// An object: 13 for a value that is not one, 424 (object required) for Nothing.
bool argObject(Interpreter &vm, const Variant &value, Object *&out);

// One call of a member, as invoke() receives it, with the helpers above bound to
// its arguments.
class Call {
public:
    Call(Interpreter &vm, CallKind kind, std::span<Variant> args, Variant &result)
        : m_vm(vm), m_kind(kind), m_args(args), m_result(result)
    {
    }

    Interpreter &vm() const { return m_vm; }
    CallKind kind() const { return m_kind; }
    // A read of a property: Get, or a call (see the table above).
    bool isRead() const { return m_kind == CallKind::Get || m_kind == CallKind::Method; }
    // An assignment: Let or Set; assigned() is the value.
    bool isWrite() const { return m_kind == CallKind::Let || m_kind == CallKind::Set; }

    // The arguments in the script's parentheses (for an assignment, without the
    // assigned value): a method's arguments, an indexed property's indexes.
    size_t count() const { return m_args.size() - (isWrite() && !m_args.empty() ? 1 : 0); }
    // True when argument `i` was given (present and not omitted).
    bool has(size_t i) const { return i < count() && !m_args[i].isMissing(); }
    // Argument `i`, read through a by-reference argument; Empty when not given.
    const Variant &arg(size_t i) const;
    // The value an assignment assigns (read through a reference).
    const Variant &assigned() const;
    // The argument itself, for a method that writes back through a reference.
    Variant &raw(size_t i) const { return m_args[i]; }

    // Raises 450 (wrong number of arguments) unless count() is within the bounds.
    bool expectCount(size_t least, size_t most) const;

    // Conversions of argument `i`; an omitted one gives `fallback` when there is
    // one; a required one raises 449 (argument not optional) when omitted in the
    // middle and 450 (wrong number of arguments) when the list is too short.
    bool int16(size_t i, int16_t &out) const;
    bool int16(size_t i, int16_t &out, int16_t fallback) const;
    bool int32(size_t i, int32_t &out) const;
    bool number(size_t i, double &out) const;
    bool text(size_t i, std::u16string &out) const;
    bool text(size_t i, std::u16string &out, std::u16string_view fallback) const;
    bool boolean(size_t i, bool &out) const;
    bool object(size_t i, Object *&out) const;

    // The answer of a read or a function; each returns true.
    bool returnValue(Variant value) const;
    bool returnObject(Object *object) const; // Nothing for null
    bool returnText(std::u16string_view text) const;
    bool returnInteger(int32_t value) const; // Integer when it fits 16 bits, Long otherwise
    bool returnBool(bool value) const;

    bool raise(int number) const { return raiseScriptError(m_vm, number); }

private:
    bool require(size_t i) const;

    Interpreter &m_vm;
    CallKind m_kind;
    std::span<Variant> m_args;
    Variant &m_result;
};

// A script's handle on something the host owns and may destroy first, such as
// a widget. Derived classes answer invokeAttached(); while attached() is false
// every member, and For Each over it, raises 364 (object was unloaded).
class HostHandle : public SimpleObject {
public:
    // Cuts the handle from what it stood for; for good.
    void detach() { m_detached = true; }
    // False once detached; a handle that watches its target itself (a QPointer)
    // also answers false once the target has gone.
    virtual bool attached() const { return !m_detached; }

    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) final;
    bool enumerate(Interpreter &vm, std::vector<Variant> &items) final;

protected:
    virtual bool invokeAttached(Interpreter &vm, int id, CallKind kind, std::span<Variant> args,
                                Variant &result) = 0;
    // For Each over the handle; not a collection unless overridden.
    virtual bool enumerateAttached(Interpreter &vm, std::vector<Variant> &items);

private:
    bool m_detached = false;
};

} // namespace vbs
