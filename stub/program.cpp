#include "program.h"

#include "host/element.h"
#include "host/host.h"
#include "host/hostwindow.h"

#include "platform/codepage.h"
#include "platform/ownpath.h"
#include "script/value.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace stub {

namespace {

// "PROGRAM(line, column) description", then the line itself, so that a user can
// find the fault in the source.
void writeError(const vbs::EngineError &error)
{
    std::u16string text = platform::decodeSystemText(platform::ownExecutablePath());
    text += u"(" + vbs::toU16(std::to_string(error.line)) + u", " + vbs::toU16(std::to_string(error.column)) + u") ";
    text += error.description + u"\n";
    if (!error.sourceLine.empty())
        text += error.sourceLine + u"\n";
    const std::string bytes = platform::encodeSystemText(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

} // namespace

int runProgram(const std::string &source, int &argc, char **argv, platform::Dialogs &dialogs)
{
    std::unique_ptr<QApplication> application;
    if (!QApplication::instance())
        application = std::make_unique<QApplication>(argc, argv);
    // The program ends on XEND, an error or its window closing; a message box
    // closing is none of these.
    QApplication::setQuitOnLastWindowClosed(false);

    host::Host host(host::HostVariant::Stub, dialogs);
    int status = 0;
    host.onProgramEnd = [&status](int code) {
        status = code;
        QCoreApplication::exit(code);
    };
    host.onScriptError = writeError;

    vbs::Engine &engine = host.engine();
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
