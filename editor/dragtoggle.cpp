// The design-time drag toggle: "Drag Drop" > "Enabled\Disabled" switches
// dragging of the host window's elements off and on.

#include "editorwindow.h"

#include <QAction>

namespace editor {

vbs::Object *EditorWindow::hostObject()
{
    return nullptr;
}

void EditorWindow::toggleDrag()
{
    m_dragCheck->setChecked(!m_dragCheck->isChecked());
}

} // namespace editor
