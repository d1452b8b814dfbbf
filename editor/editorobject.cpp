#include "editorobject.h"

#include "script/engine.h"
#include "script/hostobject.h"

#include "boxes.h"
#include "editorwindow.h"
#include "printsurface.h"

#include "highlight/codehighlight.h"

namespace editor {

namespace {
enum Member { Xend = 1, GetCode, OpenX, OpenX2, About, PrintX };

// The one text argument of OPENX, OPENX2 and PRINTX. Only a value that is not
// text reaches the script as an error.
bool textArgument(vbs::Interpreter &vm, std::span<vbs::Variant> args, QString &text)
{
    if (args.size() != 1)
        return vbs::raiseScriptError(vm, vbs::err::WrongArgCount);
    std::u16string value;
    if (!vbs::argText(vm, args[0], value))
        return false;
    text = QString::fromStdU16String(value);
    return true;
}
} // namespace

const std::vector<std::u16string> &EditorObject::memberNames() const
{
    static const std::vector<std::u16string> names = {u"xend", u"getcode", u"openx", u"openx2", u"about", u"printx"};
    return names;
}

bool EditorObject::invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                          vbs::Variant &result)
{
    (void)kind;
    (void)result;
    platform::Dialogs &dialogs = m_window.dialogs();
    QString text;
    switch (id) {
    case Xend: {
        // The running statement stops cleanly when its engine is reset.
        vbs::Engine &engine = m_window.engine();
        engine.reset();
        engine.addObject(u"QOR", this);
        return true;
    }
    case GetCode:
        dialogs.messageBox(boxText(QStringLiteral("QOR CODE Of This Program:\r\n") + m_window.code()->Text()), "QOR",
                           platform::Buttons::Ok, platform::Icon::Exclamation);
        return true;
    case About:
        dialogs.messageBox("This Function Locked In QOR Source Editor!!!\r\n", "QOR About", platform::Buttons::Ok,
                           platform::Icon::Information);
        return true;
    case OpenX:
    case OpenX2:
        if (!textArgument(vm, args, text))
            return false;
        if (!text.isEmpty())
            m_window.openWithDesktop(id == OpenX2 ? m_window.ownFolder() + u'/' + text : text);
        return true;
    case PrintX:
        if (!textArgument(vm, args, text))
            return false;
        m_window.printSurface()->printLine(text);
        return true;
    default:
        return vbs::raiseScriptError(vm, vbs::err::NoSuchMember);
    }
}

} // namespace editor
