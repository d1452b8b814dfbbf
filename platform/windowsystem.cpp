#include "windowsystem.h"

#include "platform/fonts.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool isSet(const char *value) { return value && *value; }

std::string programName(char **argv)
{
    const char *path = argv && argv[0] ? argv[0] : "";
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The line a program named `program` prints when it finds no display; `named`
// tells that a display was named but could not be opened.
std::string noDisplayMessage(const std::string &program, bool named)
{
    const std::string found =
        named ? "the display could not be opened" : "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
    return program + ": " + found + "; to run without one, start it with QT_QPA_PLATFORM=offscreen";
}

void sayNoDisplay(const std::string &program, bool named)
{
    std::fputs((noDisplayMessage(program, named) + "\n").c_str(), stderr);
    std::fflush(stderr);
}

// Set while QApplication starts: the name the line gives, and Qt's handler
// for every other message.
std::string s_starting;
QtMessageHandler s_qtHandler = nullptr;

// Qt reports a window system it could not open as a fatal message and aborts
// once the handler returns, so the handler ends the process itself. Exit
// handlers do not run: Qt is half started.
void replaceFatalPlatformMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        sayNoDisplay(s_starting, true);
        std::_Exit(1);
    }
    if (s_qtHandler)
        s_qtHandler(type, context, message);
}

} // namespace

bool namesDisplayServer(const EnvironmentLookup &environment)
{
    return isSet(environment("DISPLAY")) || isSet(environment("WAYLAND_DISPLAY"));
}

std::unique_ptr<QApplication> startWindowSystem(int &argc, char **argv)
{
    const std::string program = programName(argv);
    // Qt looks for a window system when a display server or a Qt platform is named.
    const EnvironmentLookup environment = &std::getenv;
    if (!isSet(environment("QT_QPA_PLATFORM")) && !namesDisplayServer(environment)) {
        sayNoDisplay(program, false);
        std::exit(1);
    }
    s_starting = program;
    s_qtHandler = qInstallMessageHandler(&replaceFatalPlatformMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(s_qtHandler);
    s_qtHandler = nullptr;
    // Before any window or box: the faces a self-contained stub carries.
    useFontSubstitutes();
    return application;
}

} // namespace platform
