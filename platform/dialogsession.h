#pragma once

// Choosing how a program shows its boxes, and starting Qt only when one is shown.
//
// A program that may show boxes makes one DialogSession in main(). Nothing is
// set up until the first box: a run that shows none (the compiler's command-line
// mode, a compiled program that finds its code) never starts Qt and never needs
// a display. The first box picks the kind of box:
//
//   QOR_DIALOGS=qt             Qt boxes
//   QOR_DIALOGS=stderr         boxes printed on the terminal (consoledialogs.h)
//   otherwise                  Qt boxes when a display is there (DISPLAY or
//                              WAYLAND_DISPLAY set, or a QT_QPA_PLATFORM that
//                              shows windows), terminal boxes when not.
//
// The offscreen and minimal Qt platforms count as "no display": a modal box
// there would wait for a click that can never come.

#include "platform/dialogs.h"

#include <functional>
#include <memory>

class QApplication;

namespace platform {

enum class DialogKind { Qt, Console };

// The rule above, over an environment lookup (nullptr for an unset variable).
DialogKind chooseDialogKind(const std::function<const char *(const char *)> &environment);

class DialogSession final : public Dialogs {
public:
    // argc and argv must outlive the session, as QApplication requires.
    DialogSession(int &argc, char **argv);
    ~DialogSession() override;

    Button messageBox(const std::string &text, const std::string &title, Buttons buttons, Icon icon,
                      DefaultButton defaultButton = DefaultButton::First,
                      const std::string &detail = std::string()) override;
    std::optional<std::string> inputBox(const std::string &prompt, const std::string &title,
                                        const std::string &proposed) override;

private:
    Dialogs &ready();

    int &m_argc;
    char **m_argv;
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<Dialogs> m_dialogs;
};

} // namespace platform
