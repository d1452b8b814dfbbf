#include "scriptobjects.h"

#include "controlarray.h"
#include "element.h"
#include "hostwindow.h"

#include "script/hostobject.h"

namespace host {

namespace {

bool unloaded(vbs::Interpreter &vm)
{
    return vbs::raiseScriptError(vm, kObjectUnloaded);
}

} // namespace

// ---- elements ----

ElementHandle::ElementHandle(Element &element)
    : m_element(&element), m_members(&element.kind().members()),
      m_typeName(element.kind().arrayName.toStdU16String())
{
}

std::u16string ElementHandle::typeName() const
{
    return m_typeName;
}

int ElementHandle::memberId(std::u16string_view foldedName)
{
    return m_members->id(foldedName);
}

Element *ElementHandle::element() const
{
    Element *element = m_element.data();
    return element && !element->window().isUnloaded() ? element : nullptr;
}

bool ElementHandle::invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                           vbs::Variant &result)
{
    Element *target = element();
    if (!target)
        return unloaded(vm);
    Call call(vm, kind, args, result);
    return m_members->run(*target, id, call);
}

// ---- arrays ----

ArrayHandle::ArrayHandle(ControlArray &array) : m_array(&array) {}

ControlArray *ArrayHandle::array() const
{
    ControlArray *array = m_array.data();
    return array && !array->window().isUnloaded() ? array : nullptr;
}

const std::vector<std::u16string> &ArrayHandle::memberNames() const
{
    static const std::vector<std::u16string> names{u"item", u"count", u"lbound", u"ubound"};
    return names;
}

bool ArrayHandle::invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                         vbs::Variant &result)
{
    ControlArray *target = array();
    if (!target)
        return unloaded(vm);
    Call call(vm, kind, args, result);
    if (call.assigning())
        return call.readOnly();
    switch (id) {
    case vbs::DefaultMember:
    case 1: {
        if (call.count() == 0 && id == vbs::DefaultMember)
            return call.giveObject(this);
        int index = 0;
        if (!call.expect(1) || !call.integer16(0, index))
            return false;
        Element *element = target->element(index);
        if (!element)
            return noSuchElement(call, index);
        return call.giveObject(element->handle());
    }
    case 2: return call.giveLong(int32_t(target->count()));
    case 3: return call.giveInteger(target->lowest());
    case 4: return call.giveInteger(target->highest());
    }
    return call.fail(vbs::err::NoSuchMember);
}

// ---- fonts ----

bool fontProperty(Call &call, FontPart part, const QFont &current, const std::function<void(const QFont &)> &set)
{
    if (!call.assigning()) {
        switch (part) {
        case FontPart::Name: return call.give(current.family());
        case FontPart::Size: return call.give(current.pointSizeF());
        case FontPart::Bold: return call.giveBoolean(current.bold());
        case FontPart::Italic: return call.giveBoolean(current.italic());
        case FontPart::Underline: return call.giveBoolean(current.underline());
        case FontPart::Strikethrough: return call.giveBoolean(current.strikeOut());
        }
        return false;
    }
    QFont font = current;
    if (part == FontPart::Name) {
        QString name;
        if (!call.assignedText(name))
            return false;
        font.setFamily(name);
    } else if (part == FontPart::Size) {
        double size = 0;
        if (!call.assignedNumber(size))
            return false;
        if (size <= 0 || size > 2160)
            return invalidValue(call);
        font.setPointSizeF(size);
    } else {
        bool on = false;
        if (!call.assignedBoolean(on))
            return false;
        if (part == FontPart::Bold)
            font.setBold(on);
        else if (part == FontPart::Italic)
            font.setItalic(on);
        else if (part == FontPart::Underline)
            font.setUnderline(on);
        else
            font.setStrikeOut(on);
    }
    set(font);
    return true;
}

FontHandle::FontHandle(QObject *owner, std::function<QFont()> get, std::function<void(const QFont &)> set)
    : m_owner(owner), m_get(std::move(get)), m_set(std::move(set))
{
}

const std::vector<std::u16string> &FontHandle::memberNames() const
{
    static const std::vector<std::u16string> names{u"name", u"size", u"bold", u"italic", u"underline",
                                                   u"strikethrough"};
    return names;
}

bool FontHandle::invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                        vbs::Variant &result)
{
    if (!alive())
        return unloaded(vm);
    Call call(vm, kind, args, result);
    if (id == vbs::DefaultMember)
        id = 1;
    if (id < 1 || id > 6)
        return call.fail(vbs::err::NoSuchMember);
    return fontProperty(call, FontPart(id - 1), m_get(), m_set);
}

// ---- pictures ----

const std::vector<std::u16string> &PictureHandle::memberNames() const
{
    static const std::vector<std::u16string> names{u"handle", u"width", u"height", u"type"};
    return names;
}

bool PictureHandle::invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                           vbs::Variant &result)
{
    Call call(vm, kind, args, result);
    if (call.assigning())
        return call.readOnly();
    // HiMetric: hundredths of a millimetre, at 96 logical dots an inch.
    auto himetric = [](int pixels) { return int32_t(pixels * 2540.0 / 96.0 + 0.5); };
    const QImage &image = m_picture.image;
    switch (id) {
    case vbs::DefaultMember:
    case 1: return call.giveLong(image.isNull() ? 0 : int32_t(quintptr(this) & 0x7fffffff));
    case 2: return call.giveLong(himetric(image.width()));
    case 3: return call.giveLong(himetric(image.height()));
    case 4: return call.giveInteger(image.isNull() ? 0 : int16_t(m_picture.kind));
    }
    return call.fail(vbs::err::NoSuchMember);
}

bool pictureProperty(Call &call, const pictures::Picture &current,
                     const std::function<void(const pictures::Picture &)> &set)
{
    if (!call.assigning())
        return call.giveObject(new PictureHandle(current));
    const vbs::Variant &value = call.assigned();
    const bool none = value.isEmpty() || (value.isString() && value.str().empty())
                      || (value.isObject() && !value.obj());
    if (none) {
        set({});
        return true;
    }
    if (value.isObject()) {
        if (auto *picture = dynamic_cast<PictureHandle *>(value.obj())) {
            set(picture->picture());
            return true;
        }
    }
    return call.fail(vbs::err::TypeMismatch);
}

} // namespace host
