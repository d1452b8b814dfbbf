#pragma once

// The editor window as a script object: the methods of the host's vocabulary
// that the editor window carries for itself (XEND, GetCode, OPENX, OPENX2,
// About, PRINTX), acting on the editor window.
//
// No command of the editor gives the window to a script: a program run from
// the editor sees only the host window as QOR. The one thing that registers
// the editor window is its own XEND, which resets the editor's engine and
// registers the window there as QOR, so a host that hands this object to an
// engine reaches the methods, and after XEND the engine holds nothing else.

#include "script/object.h"

namespace editor {

class EditorWindow;

class EditorObject final : public vbs::SimpleObject
{
public:
    explicit EditorObject(EditorWindow &window) : m_window(window) {}

    std::u16string typeName() const override { return u"MAIN"; }
    bool invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                vbs::Variant &result) override;

protected:
    const std::vector<std::u16string> &memberNames() const override;

private:
    EditorWindow &m_window;
};

} // namespace editor
