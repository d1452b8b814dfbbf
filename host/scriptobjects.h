#pragma once

// The objects a script gets from the host besides QOR itself: handles on
// elements and on control arrays, fonts and pictures.
//
// Handles hold a guarded pointer. The host window owns what they point at; once
// it is unloaded (the editor's reaction to an error, or the user closing it) a
// handle a script kept raises "Object was unloaded" (364) on every use.

#include "members.h"
#include "host/pictures/picturefile.h"

#include "script/object.h"

#include <QFont>
#include <QImage>
#include <QPointer>

#include <functional>

namespace host {

class ControlArray;
class Element;
class HostWindow;

class ElementHandle final : public vbs::Object {
public:
    explicit ElementHandle(Element &element);
    std::u16string typeName() const override;
    int memberId(std::u16string_view foldedName) override;
    const void *memberTable() const override { return m_members; }
    bool invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                vbs::Variant &result) override;
    // The element, or null once it or its window is gone.
    Element *element() const;

private:
    QPointer<Element> m_element;
    const MemberTable<Element> *m_members;
    std::u16string m_typeName;
};

// QOR.Button and its kin: the array itself, whose default member is an element.
class ArrayHandle final : public vbs::SimpleObject {
public:
    explicit ArrayHandle(ControlArray &array);
    std::u16string typeName() const override { return u"Object"; }
    bool invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                vbs::Variant &result) override;
    // The array, or null once its window is gone.
    ControlArray *array() const;

protected:
    const std::vector<std::u16string> &memberNames() const override;

private:
    QPointer<ControlArray> m_array;
};

// A Font object on an element or on the window: Name, Size, Bold, Italic,
// Underline, Strikethrough. It reads and writes its owner's font each time.
class FontHandle final : public vbs::SimpleObject {
public:
    FontHandle(QObject *owner, std::function<QFont()> get, std::function<void(const QFont &)> set);
    std::u16string typeName() const override { return u"Font"; }
    bool invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                vbs::Variant &result) override;
    QFont font() const { return m_get(); }
    bool alive() const { return !m_owner.isNull(); }

protected:
    const std::vector<std::u16string> &memberNames() const override;

private:
    QPointer<QObject> m_owner;
    std::function<QFont()> m_get;
    std::function<void(const QFont &)> m_set;
};

// A picture as scripts pass it around (LoadPicture, .Picture): Width and Height in
// HiMetric units as the platform's pictures report them, Type 0 for none or the
// kind the file held (1 bitmap, 2 metafile, 3 icon, 4 enhanced metafile), Handle
// non-zero when there is a picture.
class PictureHandle final : public vbs::SimpleObject {
public:
    explicit PictureHandle(pictures::Picture picture) : m_picture(std::move(picture)) {}
    std::u16string typeName() const override { return u"Picture"; }
    bool invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                vbs::Variant &result) override;
    const pictures::Picture &picture() const { return m_picture; }

protected:
    const std::vector<std::u16string> &memberNames() const override;

private:
    pictures::Picture m_picture;
};

// One part of a font, read or assigned: the rule Font.Bold and FontBold share.
enum class FontPart { Name, Size, Bold, Italic, Underline, Strikethrough };
bool fontProperty(Call &call, FontPart part, const QFont &current, const std::function<void(const QFont &)> &set);

// A Picture property (the window's, an element's): reading gives a Picture
// object; assigning takes a Picture object, or Nothing or an empty value for no
// picture, and raises for anything else.
bool pictureProperty(Call &call, const pictures::Picture &current,
                     const std::function<void(const pictures::Picture &)> &set);

} // namespace host
