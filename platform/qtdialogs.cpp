#include "qtdialogs.h"

#include "platform/codepage.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>

namespace platform {

namespace {

QString toQString(const std::string &bytes)
{
    return QString::fromStdU16String(decodeSystemText(bytes));
}

std::string fromQString(const QString &text)
{
    return encodeSystemText(text.toStdU16String());
}

// Boxes join their lines with CR LF; a label breaks lines at LF and would show
// the CR as a stray glyph.
QString displayText(const std::string &bytes)
{
    QString text = toQString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Button button)
{
    switch (button) {
    case Button::Ok: return QMessageBox::Ok;
    case Button::Cancel: return QMessageBox::Cancel;
    case Button::Abort: return QMessageBox::Abort;
    case Button::Retry: return QMessageBox::Retry;
    case Button::Ignore: return QMessageBox::Ignore;
    case Button::Yes: return QMessageBox::Yes;
    case Button::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

} // namespace

QtDialogs::QtDialogs(QWidget *parent)
    : m_parent(parent)
{
}

Button QtDialogs::messageBox(const std::string &text, const std::string &title, Buttons buttons, Icon icon,
                             DefaultButton defaultButton, const std::string &detail)
{
    QMessageBox box(qtIcon(icon), displayText(title), displayText(text), QMessageBox::NoButton, m_parent);
    if (!detail.empty())
        box.setDetailedText(displayText(detail));
    // Qt places the buttons in the order the desktop's conventions give.
    const ButtonList list = buttonsOf(buttons);
    for (int i = 0; i < list.count; ++i)
        box.addButton(qtButton(list.buttons[i]));
    box.setDefaultButton(qtButton(platform::defaultButton(buttons, defaultButton)));
    box.setEscapeButton(box.button(qtButton(escapeButton(buttons))));
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    for (int i = 0; i < list.count; ++i)
        if (clicked && clicked == box.button(qtButton(list.buttons[i])))
            return list.buttons[i];
    return escapeButton(buttons);
}

std::optional<std::string> QtDialogs::inputBox(const std::string &prompt, const std::string &title,
                                               const std::string &proposed)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(m_parent, displayText(title), displayText(prompt), QLineEdit::Normal,
                                                 toQString(proposed), &accepted);
    if (!accepted)
        return std::nullopt;
    return fromQString(answer);
}

} // namespace platform
