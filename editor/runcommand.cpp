// Run: the code in the editor, tried at once in the editor's engine with the
// host window registered as QOR; and the watch that lets the user stop a
// script that does not end.

#include "editorwindow.h"

#include "boxes.h"
#include "scripterror.h"

#include "highlight/codehighlight.h"
#include "host/host.h"
#include "script/engine.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

namespace editor {

void EditorWindow::installRunawayWatch()
{
    // While a statement runs, the windows keep painting: a covered window is
    // drawn again and the program's own output shows. The user's input waits
    // for the statement's end, so no command starts in the middle of it.
    m_engine->onStillRunning = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // The engine raises Timeout from inside a statement that has run for the
    // time-out, and again after each further time-out; a box waits for the
    // user meanwhile.
    m_engine->onTimeout = [this] {
        const platform::Button answer = m_env.dialogs->messageBox(
            boxText(QStringLiteral("A script of this program has been running for a long time and the editor "
                                   "cannot respond until it ends.\r\nStop the script?")),
            "QOR Source Editor", platform::Buttons::YesNo, platform::Icon::Question);
        if (answer == platform::Button::Yes) {
            m_stoppedByUser = true;
            m_engine->interrupt();
        }
    };
}

void EditorWindow::run()
{
    m_stoppedByUser = false;
    vbs::Engine &engine = *m_engine;
    m_host->setEventEngine(nullptr);
    engine.reset();
    engine.addObject(u"QOR", m_host->qorObject());
    // Events of the program's elements run its subs here, in the editor's
    // engine, as they do in the compiled program's; also those that arrive
    // while MAIN waits in a box.
    m_host->setEventEngine(&engine);
    const bool ok = engine.addCode(m_code->Text().toStdU16String()) && engine.executeStatement(u"MAIN");
    if (ok)
        return;
    m_host->setEventEngine(nullptr);
    const vbs::EngineError error = engine.error();
    if (!m_stoppedByUser) {
        if (const int line = codeLineOf(error); line > 0)
            showCodeLine(line);
        showError(describeScriptError(error));
    }
    engine.reset();
}

void EditorWindow::showCodeLine(int line)
{
    // The whole line is selected (without its break), so that the eye finds it.
    m_code->setLineIndex(line - 1);
    if (const int start = m_code->LineStartPos(line - 1); start >= 0)
        m_code->setSelLength(m_code->LineLength(start));
    m_code->rich()->ensureCursorVisible();
    m_code->setFocus();
}

} // namespace editor
