#include "dialogsession.h"

#include "platform/consoledialogs.h"
#include "platform/qtdialogs.h"
#include "platform/windowsystem.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool isSet(const char *value) { return value && *value; }

} // namespace

DialogKind chooseDialogKind(const std::function<const char *(const char *)> &environment)
{
    const char *choice = environment("QOR_DIALOGS");
    if (isSet(choice)) {
        if (std::strcmp(choice, "stderr") == 0 || std::strcmp(choice, "console") == 0)
            return DialogKind::Console;
        if (std::strcmp(choice, "qt") == 0)
            return DialogKind::Qt;
    }
    const char *platformName = environment("QT_QPA_PLATFORM");
    if (isSet(platformName)) {
        const bool headless = std::strncmp(platformName, "offscreen", 9) == 0 || std::strncmp(platformName, "minimal", 7) == 0;
        return headless ? DialogKind::Console : DialogKind::Qt;
    }
    if (namesDisplayServer(environment))
        return DialogKind::Qt;
    return DialogKind::Console;
}

DialogSession::DialogSession(int &argc, char **argv)
    : m_argc(argc)
    , m_argv(argv)
{
}

DialogSession::~DialogSession() = default;

Dialogs &DialogSession::ready()
{
    if (m_dialogs)
        return *m_dialogs;
    if (chooseDialogKind([](const char *name) { return std::getenv(name); }) == DialogKind::Console) {
        m_dialogs = std::make_unique<ConsoleDialogs>();
    } else {
        if (!QApplication::instance())
            m_application = startWindowSystem(m_argc, m_argv);
        m_dialogs = std::make_unique<QtDialogs>();
    }
    return *m_dialogs;
}

Button DialogSession::messageBox(const std::string &text, const std::string &title, Buttons buttons, Icon icon,
                                 DefaultButton defaultButton, const std::string &detail)
{
    return ready().messageBox(text, title, buttons, icon, defaultButton, detail);
}

std::optional<std::string> DialogSession::inputBox(const std::string &prompt, const std::string &title,
                                                   const std::string &proposed)
{
    return ready().inputBox(prompt, title, proposed);
}

} // namespace platform
