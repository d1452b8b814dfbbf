// The editor's Save in a process of its own, for platform.KillWhileWriting to
// kill: opens FILE in the editor window as `QOR_SE FILE` does, then presses
// Ctrl+S; the Save box is answered from standard input (an empty line keeps the
// proposed path, FILE itself).
//
//   editor_save_by_keys FILE

#include "editor/editorwindow.h"

#include "highlight/codehighlight.h"
#include "platform/consoledialogs.h"

#include <QApplication>
#include <QFile>
#include <QTest>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::ConsoleDialogs dialogs;
    editor::EditorWindow window(editor::defaultEnvironment(dialogs));
    window.start(QFile::decodeName(argv[1]));
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return 3;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_S, Qt::ControlModifier);
    return 0;
}
