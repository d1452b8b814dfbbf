// The editor's keys that have no menu item (the menus are as designed): find,
// find the next, go to a line, and F5 for Run.

#include "editorwindow.h"

#include "boxes.h"

#include "highlight/codehighlight.h"

#include <QAction>
#include <QPlainTextEdit>

#include <algorithm>

namespace editor {

namespace {

const QString kEditorTitle = QStringLiteral("QOR Source Editor");

} // namespace

void EditorWindow::buildKeys()
{
    // Actions of the window itself: they answer wherever the focus is in it,
    // and no menu shows them.
    const auto addKey = [this](QKeySequence key, void (EditorWindow::*command)()) {
        auto *action = new QAction(this);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
    };
    addKey(QKeySequence(Qt::CTRL | Qt::Key_F), &EditorWindow::findText);
    addKey(QKeySequence(Qt::Key_F3), &EditorWindow::findNext);
    addKey(QKeySequence(Qt::CTRL | Qt::Key_G), &EditorWindow::goToLine);
    addKey(QKeySequence(Qt::Key_F5), &EditorWindow::run);
}

void EditorWindow::findText()
{
    const std::optional<QString> answer = askText(*m_env.dialogs, QStringLiteral("Find:"), QStringLiteral("Find"),
                                                  m_findText);
    if (!answer || answer->isEmpty())
        return;
    m_findText = *answer;
    findNext();
}

void EditorWindow::findNext()
{
    if (m_findText.isEmpty()) {
        findText();
        return;
    }
    // Case is ignored, as VBScript ignores it. The search starts behind the
    // selection, so that the text found last is passed over.
    const QString text = m_code->Text();
    const int from = m_code->SelStart() + m_code->SelLength();
    qsizetype at = text.indexOf(m_findText, from, Qt::CaseInsensitive);
    if (at < 0)
        at = text.indexOf(m_findText, 0, Qt::CaseInsensitive);
    if (at < 0) {
        m_env.dialogs->messageBox(boxText(QStringLiteral("Cannot find \"%1\".").arg(m_findText)), boxText(kEditorTitle),
                                  platform::Buttons::Ok, platform::Icon::Information);
        return;
    }
    m_code->setSelStart(int(at));
    m_code->setSelLength(int(m_findText.size()));
    m_code->rich()->ensureCursorVisible();
    m_code->setFocus();
}

void EditorWindow::goToLine()
{
    const int lines = int(m_code->Text().count(QStringLiteral("\r\n"))) + 1;
    const std::optional<QString> answer =
        askText(*m_env.dialogs, QStringLiteral("Go to line (1 to %1):").arg(lines), QStringLiteral("Go To Line"),
                QString::number(m_code->LineIndex() + 1));
    if (!answer || answer->trimmed().isEmpty())
        return;
    bool isNumber = false;
    const int line = answer->trimmed().toInt(&isNumber);
    if (!isNumber) {
        m_env.dialogs->messageBox(boxText(QStringLiteral("\"%1\" is not a line number.").arg(*answer)),
                                  boxText(kEditorTitle), platform::Buttons::Ok, platform::Icon::Information);
        return;
    }
    // A line past either end means that end.
    m_code->setLineIndex(std::clamp(line, 1, lines) - 1);
    m_code->rich()->ensureCursorVisible();
    m_code->setFocus();
}

} // namespace editor
