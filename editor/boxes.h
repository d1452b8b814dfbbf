#pragma once

// The editor's boxes: its texts are QStrings, the dialogs speak bytes in the
// system code page.

#include "platform/dialogs.h"

#include <QString>

#include <optional>

namespace editor {

std::string boxText(const QString &text);
QString fromBoxText(const std::string &bytes);

// "ERROR: " and the failure's description, under the title "ERROR:".
void showErrorBox(platform::Dialogs &dialogs, const QString &description);

// An input box; nothing for Cancel.
std::optional<QString> askText(platform::Dialogs &dialogs, const QString &prompt, const QString &title,
                               const QString &proposed);

} // namespace editor
