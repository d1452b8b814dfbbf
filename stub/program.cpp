#include "program.h"

#include "host/element.h"
#include "host/host.h"
#include "host/hostwindow.h"

#include "platform/codepage.h"
#include "platform/ownpath.h"
#include "platform/windowsystem.h"
#include "script/dialoghooks.h"
#include "script/errorreport.h"

#include <QApplication>

#include <memory>

namespace stub {

int runProgram(const std::string &source, int &argc, char **argv, platform::Dialogs &dialogs)
{
    std::unique_ptr<QApplication> application;
    if (!QApplication::instance())
        application = platform::startWindowSystem(argc, argv);
    // The program ends on XEND, an error or its window closing; a message box
    // closing is none of these.
    QApplication::setQuitOnLastWindowClosed(false);

    host::Host host(host::HostVariant::Stub, dialogs);
    int status = 0;
    host.onProgramEnd = [&status](int code) {
        status = code;
        QCoreApplication::exit(code);
    };
    // The error box says nothing of what failed; standard error says where.
    const std::u16string programName = platform::decodeSystemText(platform::ownExecutablePath());
    host.onScriptError = [&programName](const vbs::EngineError &error) {
        vbs::writeErrorReport(programName, error, vbs::SourceLine::Show);
    };

    vbs::Engine &engine = host.engine();
    vbs::installDialogs(engine, dialogs);
    engine.addObject(u"QOR", host.qorObject());
    engine.addObject(u"XB", host.xbObject());
    const QString text = QString::fromStdU16String(platform::decodeSystemText(source));
    if (host.addCode(text)) {
        host.window().xb().setCaption(text);
        host.run(QStringLiteral("MAIN"));
    }
    if (host.ended())
        return status;
    return QApplication::exec();
}

} // namespace stub
