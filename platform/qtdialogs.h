#pragma once

// The dialogs shown as Qt boxes: QMessageBox and QInputDialog. Needs a running
// QApplication; dialogsession.h creates one when a program first shows a box.

#include "platform/dialogs.h"

class QWidget;

namespace platform {

class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent = nullptr);

    Button messageBox(const std::string &text, const std::string &title, Buttons buttons, Icon icon,
                      DefaultButton defaultButton = DefaultButton::First,
                      const std::string &detail = std::string()) override;
    std::optional<std::string> inputBox(const std::string &prompt, const std::string &title,
                                        const std::string &proposed) override;

private:
    QWidget *m_parent;
};

} // namespace platform
