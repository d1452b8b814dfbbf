#pragma once

// QOR as scripts see it: the host's methods (ObjectSub, XEND, GetCode, PRINTX,
// LoadObjectX, LoadPictureX, LoadQORpicture, AppPath, OPENX, OPENX2, About), the
// window's own members (Visible, Show, Hide, Caption, Left, Top, Width, Height,
// Picture, BackColor, ForeColor, Font..., Cls, ScaleWidth, ScaleHeight, Refresh)
// and its controls by name (the twelve arrays and XB), all in one member table.
//
// The object belongs to the host and outlives every window: each use reaches the
// loaded window or creates it. Member names match in any case. Only an argument of
// the wrong type reaches the script as an error; every other failure inside a
// method is swallowed.

#include "script/object.h"

namespace host {

class Host;

class QorObject final : public vbs::Object {
public:
    explicit QorObject(Host &host) : m_host(host) {}
    std::u16string typeName() const override { return u"SCRIPT"; }
    int memberId(std::u16string_view foldedName) override;
    const void *memberTable() const override;
    bool invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                vbs::Variant &result) override;

    Host &host() const { return m_host; }

protected:
    // The host owns the object; scripts' references never delete it.
    void lastReleased() override {}

private:
    Host &m_host;
};

} // namespace host
