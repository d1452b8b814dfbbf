// The design-time drag toggle: "Drag Drop" > "Enabled\Disabled" switches
// dragging of the host window's elements off and on.
//
// It changes the elements as they are at that moment, indices 0 to 99 of ten
// arrays (not Image, Timer or the hidden XB), and records nothing: an element
// loaded later takes the mode of its array's element 0, which it has set.
// Reaching the arrays creates the host window if needed, hidden.

#include "editorwindow.h"

#include "host/host.h"

#include <QAction>

namespace editor {

namespace {
constexpr const char *kDragArrays[] = {"Button", "PictureBox", "List",  "TextBox", "Label",
                                       "OptionButton", "File",   "Drive", "Dir",     "CheckBox"};
constexpr int kLastDragIndex = 99;
} // namespace

void EditorWindow::toggleDrag()
{
    const bool automatic = !m_dragCheck->isChecked();
    for (int index = 0; index <= kLastDragIndex; ++index) {
        for (const char *array : kDragArrays) {
            // A missing element is skipped.
            m_host->setDragMode(QString::fromLatin1(array), index, automatic);
        }
    }
    m_dragCheck->setChecked(automatic);
}

} // namespace editor
