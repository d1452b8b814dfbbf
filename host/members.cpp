#include "members.h"

#include "script/hostobject.h"

namespace host {

bool Call::fail(int number, const QString &description)
{
    return vbs::raiseScriptError(vm, number, description.toStdU16String());
}

bool Call::readOnly()
{
    return fail(host_errors::ReadOnlyProperty, QStringLiteral("Property is read-only"));
}

bool Call::wrongArguments()
{
    return fail(vbs::err::WrongArgCount);
}

bool Call::expect(size_t n)
{
    return count() == n ? true : wrongArguments();
}

bool Call::text(size_t i, QString &out)
{
    std::u16string s;
    if (!vbs::argText(vm, arg(i), s))
        return false;
    out = QString::fromStdU16String(s);
    return true;
}

bool Call::numberOf(const vbs::Variant &v, double &out)
{
    return vbs::argNumber(vm, v, out);
}

bool Call::number(size_t i, double &out)
{
    return numberOf(arg(i), out);
}

bool Call::integer16(size_t i, int &out)
{
    int16_t value = 0;
    if (!vbs::argInt16(vm, arg(i), value))
        return false;
    out = value;
    return true;
}

bool Call::longValue(size_t i, int32_t &out)
{
    return vbs::argInt32(vm, arg(i), out);
}

bool Call::boolean(size_t i, bool &out)
{
    return vbs::argBool(vm, arg(i), out);
}

bool Call::assignedText(QString &out)
{
    std::u16string s;
    if (!vbs::argText(vm, assigned(), s))
        return false;
    out = QString::fromStdU16String(s);
    return true;
}

bool Call::assignedNumber(double &out)
{
    return numberOf(assigned(), out);
}

bool Call::assignedInteger(int32_t &out)
{
    return vbs::argInt32(vm, assigned(), out);
}

bool Call::assignedBoolean(bool &out)
{
    return vbs::argBool(vm, assigned(), out);
}

bool Call::assignedColor(quint32 &out)
{
    double value = 0;
    if (!numberOf(assigned(), value))
        return false;
    if (value < -2147483648.0 || value > 4294967295.0)
        return fail(vbs::err::Overflow);
    out = value < 0 ? quint32(int32_t(value)) : quint32(value);
    return true;
}

bool Call::give(const QString &text)
{
    m_result = vbs::Variant::string(text.toStdU16String());
    return true;
}

bool Call::give(double number)
{
    m_result = vbs::Variant::single(float(number));
    return true;
}

bool Call::giveLong(int32_t number)
{
    m_result = vbs::Variant::longValue(number);
    return true;
}

bool Call::giveInteger(int number)
{
    m_result = vbs::Variant::integer(int16_t(number));
    return true;
}

bool Call::giveBoolean(bool value)
{
    m_result = vbs::Variant::boolean(value);
    return true;
}

bool Call::giveObject(vbs::Object *object)
{
    m_result = object ? vbs::Variant::object(object) : vbs::Variant::nothing();
    return true;
}

bool flagProperty(Call &call, bool current, const std::function<void(bool)> &set)
{
    if (!call.assigning())
        return call.giveBoolean(current);
    bool value = false;
    if (!call.assignedBoolean(value))
        return false;
    set(value);
    return true;
}

bool textProperty(Call &call, const QString &current, const std::function<void(const QString &)> &set)
{
    if (!call.assigning())
        return call.give(current);
    QString value;
    if (!call.assignedText(value))
        return false;
    set(value);
    return true;
}

bool longProperty(Call &call, int32_t current, const std::function<void(int32_t)> &set)
{
    if (!call.assigning())
        return call.giveLong(current);
    int32_t value = 0;
    if (!call.assignedInteger(value))
        return false;
    set(value);
    return true;
}

bool colorProperty(Call &call, quint32 current, const std::function<void(quint32)> &set)
{
    if (!call.assigning())
        return call.giveLong(int32_t(current));
    quint32 color = 0;
    if (!call.assignedColor(color))
        return false;
    set(color);
    return true;
}

bool invalidValue(Call &call)
{
    return call.fail(host_errors::InvalidPropertyValue, QStringLiteral("Invalid property value"));
}

bool noSuchElement(Call &call, int index)
{
    return call.fail(host_errors::NoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
}

} // namespace host
