// QOR_SE, the source editor.

#include "editorwindow.h"

#include "platform/commandline.h"
#include "platform/fonts.h"
#include "platform/consoledialogs.h"
#include "platform/dialogsession.h"
#include "platform/qtdialogs.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QFile>

#include <cstdlib>
#include <memory>

int main(int argc, char **argv)
{
    const std::unique_ptr<QApplication> application = platform::startWindowSystem(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QOR_SE"));
    QApplication::setDesktopFileName(QStringLiteral("qor-se"));
    platform::useFontSubstitutes();

    // Without a display (the offscreen platform) a box could never be
    // answered: boxes go to the terminal then.
    std::unique_ptr<platform::Dialogs> dialogs;
    if (platform::chooseDialogKind(&getenv) == platform::DialogKind::Console)
        dialogs = std::make_unique<platform::ConsoleDialogs>();
    else
        dialogs = std::make_unique<platform::QtDialogs>();
    editor::EditorWindow window(editor::defaultEnvironment(*dialogs));
    // The first argument names the source; the raw bytes make the file name.
    const QString path = argc > 1 ? QFile::decodeName(platform::pathFromArgument(argv[1]).c_str()) : QString();
    window.start(path);
    window.show();
    return QApplication::exec();
}
