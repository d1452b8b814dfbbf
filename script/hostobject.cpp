/*
 * Turns a script's call of a host object's member into checked C++ values and an answer. A Call
 * wraps the arguments; its accessors test presence first, then hand the Variant to the free
 * conversion functions, and results go out through the reference the Call holds. HostHandle stands
 * in front of a derived object's own members and refuses a use once the target has gone. Failures
 * raise on the interpreter and come back as false.
 */
#include "hostobject.h"

#include "convert.h"
#include "interpreter.h"

namespace vbs {

namespace {
// Handed out by reference when there is no argument or assigned value, so it has to outlive the
// Call that returns it.
const Variant emptyValue;
} // namespace

bool raiseScriptError(Interpreter &vm, int number)
{
    return vm.raise(number);
}

bool raiseScriptError(Interpreter &vm, int number, std::u16string description)
{
    return vm.raise(number, std::move(description));
}

bool argInt16(Interpreter &vm, const Variant &value, int16_t &out)
{
    return toInteger(vm, value, out);
}

bool argInt32(Interpreter &vm, const Variant &value, int32_t &out)
{
    return toLong(vm, value, out);
}

bool argNumber(Interpreter &vm, const Variant &value, double &out)
{
    return toDouble(vm, value, out);
}

bool argText(Interpreter &vm, const Variant &value, std::u16string &out)
{
    return toText(vm, value, out);
}

bool argBool(Interpreter &vm, const Variant &value, bool &out)
{
    return toBool(vm, value, out);
}

bool argObject(Interpreter &vm, const Variant &value, Object *&out)
{
    const Variant &v = value.deref();
    if (!v.isObject())
        return vm.raise(err::TypeMismatch);
    // Nothing is an object Variant with a null pointer, so it passes the first test and is told
    // apart here. The pointer handed out is not retained: a caller that keeps it needs a Ref of
    // its own.
    if (!v.obj())
        return vm.raise(err::ObjectRequired);
    out = v.obj();
    return true;
}

const Variant &Call::arg(size_t i) const
{
    return has(i) ? m_args[i].deref() : emptyValue;
}

const Variant &Call::assigned() const
{
    return isWrite() && !m_args.empty() ? m_args.back().deref() : emptyValue;
}

bool Call::expectCount(size_t least, size_t most) const
{
    if (count() < least || count() > most)
        return m_vm.raise(err::WrongArgCount);
    return true;
}

bool Call::require(size_t i) const
{
    if (has(i))
        return true;
    // With `Move 1, , 3` count() is 3: index 1 lies inside the list and raises 449, index 3 lies
    // past it and raises 450.
    return m_vm.raise(i < count() ? err::ArgumentNotOptional : err::WrongArgCount);
}

bool Call::int16(size_t i, int16_t &out) const
{
    return require(i) && argInt16(m_vm, m_args[i], out);
}

bool Call::int16(size_t i, int16_t &out, int16_t fallback) const
{
    if (!has(i)) {
        out = fallback;
        return true;
    }
    return argInt16(m_vm, m_args[i], out);
}

bool Call::int32(size_t i, int32_t &out) const
{
    return require(i) && argInt32(m_vm, m_args[i], out);
}

bool Call::number(size_t i, double &out) const
{
    return require(i) && argNumber(m_vm, m_args[i], out);
}

bool Call::text(size_t i, std::u16string &out) const
{
    return require(i) && argText(m_vm, m_args[i], out);
}

bool Call::text(size_t i, std::u16string &out, std::u16string_view fallback) const
{
    if (!has(i)) {
        out = fallback;
        return true;
    }
    return argText(m_vm, m_args[i], out);
}

bool Call::boolean(size_t i, bool &out) const
{
    return require(i) && argBool(m_vm, m_args[i], out);
}

bool Call::object(size_t i, Object *&out) const
{
    return require(i) && argObject(m_vm, m_args[i], out);
}

bool Call::returnValue(Variant value) const
{
    m_result = std::move(value);
    return true;
}

bool Call::returnObject(Object *object) const
{
    m_result = object ? Variant::object(object) : Variant::nothing();
    return true;
}

bool Call::returnText(std::u16string_view text) const
{
    m_result = Variant::string(text);
    return true;
}

bool Call::returnInteger(int32_t value) const
{
    // Both bounds are inclusive: 32767 stays an Integer and 32768 becomes a Long, so the narrowing
    // cast cannot change the value.
    m_result = value >= -32768 && value <= 32767 ? Variant::integer(int16_t(value)) : Variant::longValue(value);
    return true;
}

bool Call::returnBool(bool value) const
{
    m_result = Variant::boolean(value);
    return true;
}

bool HostHandle::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    // Tested before the derived class is reached, so invokeAttached() starts with its target still
    // there.
    if (!attached())
        return vm.raise(err::ObjectUnloaded);
    return invokeAttached(vm, id, kind, args, result);
}

bool HostHandle::enumerate(Interpreter &vm, std::vector<Variant> &items)
{
    if (!attached())
        return vm.raise(err::ObjectUnloaded);
    return enumerateAttached(vm, items);
}

bool HostHandle::enumerateAttached(Interpreter &vm, std::vector<Variant> &items)
{
    return Object::enumerate(vm, items);
}

} // namespace vbs
