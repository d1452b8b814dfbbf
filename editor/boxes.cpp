#include "boxes.h"

#include "platform/codepage.h"

namespace editor {

std::string boxText(const QString &text)
{
    return platform::encodeSystemText(text.toStdU16String());
}

QString fromBoxText(const std::string &bytes)
{
    return QString::fromStdU16String(platform::decodeSystemText(bytes));
}

void showErrorBox(platform::Dialogs &dialogs, const QString &description)
{
    dialogs.messageBox(boxText(QStringLiteral("ERROR: ") + description), "ERROR:", platform::Buttons::Ok,
                       platform::Icon::Critical);
}

std::optional<QString> askText(platform::Dialogs &dialogs, const QString &prompt, const QString &title,
                               const QString &proposed)
{
    const std::optional<std::string> answer = dialogs.inputBox(boxText(prompt), boxText(title), boxText(proposed));
    if (!answer)
        return std::nullopt;
    return fromBoxText(*answer);
}

} // namespace editor
