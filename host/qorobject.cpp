/*
 * Answers the script's calls on the QOR object by running them against the host, its window and
 * the window's control arrays. A lower-case member name is first turned into a number by memberId,
 * and invoke later receives that number along with the arguments. Numbers below kArrayIdBase pick
 * a row of one static table, whose functions get the host passed in and keep no state of their
 * own; numbers from there up stand for a control array. Each row checks its arguments before it
 * changes anything, and returns false when the call has failed.
 */
#include "qorobject.h"

#include "controlarray.h"
#include "element.h"
#include "host.h"
#include "hostwindow.h"
#include "members.h"
#include "opener.h"
#include "scriptobjects.h"

#include "platform/ownpath.h"
#include "script/errors.h"

#include <QDir>
#include <QGuiApplication>

namespace host {

namespace {

using Row = Member<Host>;

HostWindow &win(Host &host)
{
    return host.window();
}

// OName: the array object a script passes (QOR.Button). A value that is not an
// object fails the call; an object that is not one of our arrays gives null.
bool arrayArgument(Call &call, size_t i, ControlArray *&out)
{
    // A true return does not promise an array: dynamic_cast gives null for an object of another
    // class, so callers test out before using it.
    const vbs::Variant &value = call.arg(i);
    if (!value.isObject())
        return call.fail(vbs::err::TypeMismatch);
    auto *handle = dynamic_cast<ArrayHandle *>(value.obj());
    out = handle ? handle->array() : nullptr;
    return true;
}

// Twips member of the window's outer geometry: 0 Left, 1 Top, 2 Width, 3 Height.
template <int Part>
bool twipsMember(Host &host, Call &call)
{
    // Assigning one part reads the whole rectangle, changes that part and writes the whole back,
    // so the other three keep their values.
    QRect twips = win(host).twipsGeometry();
    if (!call.assigning()) {
        const int values[] = {twips.x(), twips.y(), twips.width(), twips.height()};
        return call.give(double(values[Part]));
    }
    double value = 0;
    if (!call.assignedNumber(value))
        return false;
    // The fraction is cut off towards zero, so 1234.9 becomes 1234. A negative width or height
    // becomes 0 below, while a negative position is kept.
    const int v = int(value);
    // moveLeft and moveTop shift the rectangle and keep its size, where setLeft and setTop would
    // hold the opposite edge still. With x = 100 and width = 3000, Left = 500 must leave the width
    // at 3000; setLeft(500) would make it 2600.
    if (Part == 0)
        twips.moveLeft(v);
    else if (Part == 1)
        twips.moveTop(v);
    else if (Part == 2)
        twips.setWidth(std::max(v, 0));
    else
        twips.setHeight(std::max(v, 0));
    win(host).setTwipsGeometry(twips);
    return true;
}

template <FontPart Part>
bool windowFont(Host &host, Call &call)
{
    HostWindow &w = win(host);
    return fontProperty(call, Part, w.font(), [&w](const QFont &font) { w.setFont(font); });
}

QString appPath()
{
    // The folder is handed on as it comes, so a caller that appends a file name puts the separator
    // in itself, as openx2 does.
    return QString::fromStdString(platform::ownFolder());
}

void open(Host &host, const QString &name)
{
    // A name that decideOpen maps to Nothing is dropped silently. This function returns no result,
    // so the script's statement succeeds either way.
    const OpenAction action = decideOpen(name);
    if (action.way != OpenWay::Nothing)
        host.opener().open(action);
}

const MemberTable<Host> &qorMembers()
{
    // Built on the first call and shared by all QorObjects from then on, which works because the
    // host is a parameter of each row. Row names are written in lower case, to match the folded
    // names memberId looks up.
    static const MemberTable<Host> table({
        // ---- the host's methods ----
        Row{u"objectsub", [](Host &h, Call &c) {
            QString shortName, statement;
            int index = 0;
            // The argument count is tested first and the chain stops at the first failure, so
            // nothing is bound unless all three arguments convert.
            if (!c.expect(3) || !c.text(0, shortName) || !c.text(1, statement) || !c.integer16(2, index))
                return false;
            win(h).bindings().bind(shortName, statement, index);
            return true;
        }},
        Row{u"xend", [](Host &h, Call &c) {
            // Whether the program has ended is asked only after this call. If it has not, the
            // statement succeeds and the script goes on.
            h.xend();
            // In the stub nothing after XEND runs: the statement stops here.
            if (h.ended())
                return c.fail(vbs::err::Interrupted, QStringLiteral("Program ended"));
            return true;
        }},
        Row{u"getcode", [](Host &h, Call &c) {
            // A variant that does not return the code gives an empty string, not an error.
            return c.give(settingsOf(h.variant()).returnsCode ? win(h).xb().caption() : QString());
        }},
        Row{u"printx", [](Host &h, Call &c) {
            QString text;
            // PrintX without an argument is allowed and prints empty text.
            if (c.count() > 0 && !c.text(0, text))
                return false;
            win(h).printLine(text);
            return true;
        }},
        Row{u"loadobjectx", [](Host &, Call &c) {
            ControlArray *array = nullptr;
            int index = 0;
            if (!c.expect(2) || !arrayArgument(c, 0, array) || !c.integer16(1, index))
                return false;
            if (array)
                array->load(index);
            return true;
        }},
        Row{u"loadpicturex", [](Host &, Call &c) {
            ControlArray *array = nullptr;
            int index = 0;
            QString file;
            if (!c.expect(3) || !arrayArgument(c, 0, array) || !c.integer16(1, index) || !c.text(2, file))
                return false;
            // A null array, an index without an element and an element that takes no picture all
            // end the same way: the statement succeeds and changes nothing.
            Element *element = array ? array->element(index) : nullptr;
            if (!element || !element->takesPicture())
                return true;
            // The empty name means "clear the picture" and has to be caught before the loader,
            // which gives nothing for it and would leave the old picture in place. A named file
            // that does not load does just that: the old picture stays and the script sees no
            // error.
            if (file.isEmpty()) {
                element->setPicture({});
            } else if (std::optional<pictures::Picture> picture = pictures::loadPictureFile(file)) {
                element->setPicture(*picture);
            }
            return true;
        }},
        Row{u"loadqorpicture", [](Host &h, Call &c) {
            QString file;
            if (!c.expect(1) || !c.text(0, file))
                return false;
            if (file.isEmpty()) {
                win(h).setPicture({});
            } else if (std::optional<pictures::Picture> picture = pictures::loadPictureFile(file)) {
                win(h).setPicture(*picture);
            }
            return true;
        }},
        Row{u"apppath", [](Host &, Call &c) { return c.give(appPath()); }},
        Row{u"openx", [](Host &h, Call &c) {
            QString name;
            if (!c.expect(1) || !c.text(0, name))
                return false;
            open(h, name);
            return true;
        }},
        Row{u"openx2", [](Host &h, Call &c) {
            QString name;
            if (!c.expect(1) || !c.text(0, name))
                return false;
            // The empty name is stopped here because, once joined, it would no longer be empty: it
            // would be the program's folder with a slash after it, and open would be asked to open
            // that.
            if (!name.isEmpty())
                open(h, appPath() + QLatin1Char('/') + name);
            return true;
        }},
        Row{u"about", [](Host &h, Call &c) { return c.give(settingsOf(h.variant()).about); }},

        // ---- the window's own members ----
        Row{u"visible", [](Host &h, Call &c) {
            if (!c.assigning())
                return c.giveBoolean(win(h).isVisible());
            bool shown = false;
            if (!c.assignedBoolean(shown))
                return false;
            win(h).setVisible(shown);
            return true;
        }},
        Row{u"show", [](Host &h, Call &) {
            win(h).show();
            return true;
        }},
        Row{u"hide", [](Host &h, Call &) {
            win(h).hide();
            return true;
        }},
        Row{u"caption", [](Host &h, Call &c) {
            if (!c.assigning())
                return c.give(win(h).windowTitle());
            QString text;
            if (!c.assignedText(text))
                return false;
            win(h).setWindowTitle(text);
            return true;
        }},
        Row{u"left", twipsMember<0>},
        Row{u"top", twipsMember<1>},
        Row{u"width", twipsMember<2>},
        Row{u"height", twipsMember<3>},
        Row{u"scalewidth", [](Host &h, Call &c) { return c.assigning() ? c.readOnly() : c.give(win(h).scaleWidth()); }},
        Row{u"scaleheight", [](Host &h, Call &c) { return c.assigning() ? c.readOnly() : c.give(win(h).scaleHeight()); }},
        Row{u"picture", [](Host &h, Call &c) {
            return pictureProperty(c, win(h).picture(), [&h](const pictures::Picture &picture) { win(h).setPicture(picture); });
        }},
        Row{u"backcolor", [](Host &h, Call &c) {
            // Scripts see the colour as a signed 32-bit Long, so a value with the top bit set
            // reads as negative: 0x80000005 comes out as -2147483643.
            if (!c.assigning())
                return c.giveLong(int32_t(win(h).backColor()));
            quint32 color = 0;
            if (!c.assignedColor(color))
                return false;
            win(h).setBackColor(color);
            return true;
        }},
        Row{u"forecolor", [](Host &h, Call &c) {
            if (!c.assigning())
                return c.giveLong(int32_t(win(h).foreColor()));
            quint32 color = 0;
            if (!c.assignedColor(color))
                return false;
            win(h).setForeColor(color);
            return true;
        }},
        Row{u"font", [](Host &h, Call &c) {
            // A pointer is taken, not a reference to a local, because the functions given to the
            // FontHandle below copy it and can be called after this row has returned.
            HostWindow *w = &win(h);
            if (c.assigning()) {
                const vbs::Variant &value = c.assigned();
                // Only a font object can be assigned. Plain values and objects of other classes,
                // for which the cast gives null, fail with a type mismatch.
                auto *font = value.isObject() ? dynamic_cast<FontHandle *>(value.obj()) : nullptr;
                if (!font)
                    return c.fail(vbs::err::TypeMismatch);
                w->setFont(font->font());
                return true;
            }
            // The handle gets a getter and a setter for the window's font instead of a fixed font,
            // so reading through it gives the font the window has at that moment.
            return c.giveObject(new FontHandle(w, [w] { return w->font(); }, [w](const QFont &f) { w->setFont(f); }));
        }},
        Row{u"fontname", windowFont<FontPart::Name>},
        Row{u"fontsize", windowFont<FontPart::Size>},
        Row{u"fontbold", windowFont<FontPart::Bold>},
        Row{u"fontitalic", windowFont<FontPart::Italic>},
        Row{u"fontunderline", windowFont<FontPart::Underline>},
        Row{u"fontstrikethru", windowFont<FontPart::Strikethrough>},
        Row{u"cls", [](Host &h, Call &) {
            win(h).clearPrinted();
            return true;
        }},
        Row{u"refresh", [](Host &h, Call &) {
            win(h).repaint();
            return true;
        }},

        // ---- the window's controls ----
        Row{u"xb", [](Host &h, Call &c) { return c.giveObject(win(h).xb().handle()); }},
    });
    return table;
}

// The arrays are members too: QOR.Button is the array, QOR.Button(3) element 3.
// Their ids follow the table's.
constexpr int kArrayIdBase = 10000;

} // namespace

// The table is searched first, so a row wins over an array kind of the same name. A kind whose
// enum value is 3 gets the id 10003, which invoke turns back into the kind by subtracting the
// base. This holds only while the table's own ids stay below kArrayIdBase.
int QorObject::memberId(std::u16string_view foldedName)
{
    const int id = qorMembers().id(foldedName);
    if (id != vbs::UnknownMember)
        return id;
    if (const KindInfo *kind = kindNamed(QString::fromStdU16String(std::u16string(foldedName))))
        return kArrayIdBase + int(kind->kind);
    return vbs::UnknownMember;
}

const void *QorObject::memberTable() const
{
    // The address is the same for every QorObject, since the table is one function-local static.
    return &qorMembers();
}

bool QorObject::invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                       vbs::Variant &result)
{
    Call call(vm, kind, args, result);
    if (id >= kArrayIdBase) {
        // Tested before the arguments are looked at, so assigning to QOR.Button(3) is refused as
        // read-only just like assigning to QOR.Button.
        if (call.assigning())
            return call.readOnly();
        ControlArray &array = m_host.window().array(ElementKind(id - kArrayIdBase));
        if (call.count() == 0)
            return call.giveObject(array.handle());
        if (call.count() != 1)
            return call.wrongArguments();
        int index = 0;
        if (!call.integer16(0, index))
            return false;
        Element *element = array.element(index);
        // Here a missing element is an error for the script, unlike in LoadPictureX, because the
        // expression has to yield an object.
        if (!element)
            return noSuchElement(call, index);
        return call.giveObject(element->handle());
    }
    // QOR used as a plain value has no default member to give, so this id is refused before it
    // reaches the table.
    if (id == vbs::DefaultMember)
        return call.fail(vbs::err::NoSuchMember);
    return qorMembers().run(m_host, id, call);
}

} // namespace host
