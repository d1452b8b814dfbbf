// The file commands of the editor window: start-up, New, Open and Save.

#include "editorwindow.h"

#include "boxes.h"

#include "highlight/codehighlight.h"

namespace editor {

void EditorWindow::start(const QString &commandLinePath)
{
    newSource();
    if (commandLinePath.isEmpty())
        return;
    m_currentFilePath = commandLinePath;
    loadIntoEditor(commandLinePath);
}

void EditorWindow::newSource()
{
    m_code->setText(newSkeleton());
    m_lineBreaks = FileLineBreaks();
}

void EditorWindow::openSource()
{
    const std::optional<QString> answer = askText(*m_env.dialogs, QStringLiteral("Enter QOR Source FileName:"),
                                                  QStringLiteral("Open QOR Source"), m_env.ownFolder + u'/');
    if (!answer || answer->isEmpty())
        return;
    // Save proposes the file that is shown: had it kept proposing the file
    // shown before, Ctrl+S and Enter would write this text over that one.
    if (loadIntoEditor(*answer))
        m_currentFilePath = *answer;
}

bool EditorWindow::loadIntoEditor(const QString &path)
{
    const LoadedSource loaded = readSourceFile(path);
    if (!loaded.ok) {
        showError(loaded.error);
        return false;
    }
    m_code->setText(loaded.text);
    m_lineBreaks = FileLineBreaks(loaded.text, m_code->Text());
    return true;
}

void EditorWindow::saveSource()
{
    if (m_currentFilePath.isEmpty())
        m_currentFilePath = m_env.ownFolder + u'/';
    const std::optional<QString> answer = askText(*m_env.dialogs, QStringLiteral("Enter FileName To Save"),
                                                  QStringLiteral("Save QOR Source"), m_currentFilePath);
    // The answer becomes the path Save proposes next, even when it is empty.
    m_currentFilePath = answer.value_or(QString());
    if (m_currentFilePath.isEmpty())
        return;
    const SaveOutcome saved = writeSourceFile(m_currentFilePath, m_code->Text(), m_lineBreaks);
    if (!saved)
        showError(saved.error);
}

} // namespace editor
