// Label: red text on a transparent background, sized to its caption. It routes
// no event.

#include "host/element.h"
#include "host/members.h"

#include <QLabel>

namespace host {

namespace {

class Label final : public Element {
public:
    Label(HostWindow &window, int index) : Element(window, labelKind(), index, new QLabel)
    {
        initColors(0x8000000Fu, 0x000000FFu);
        label()->setAttribute(Qt::WA_TranslucentBackground);
        setForeColor(0x000000FFu);
        label()->setAutoFillBackground(false);
    }
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
    QString caption() const override { return label()->text(); }
    void setCaption(const QString &text) override
    {
        label()->setText(text);
        contentChanged();
    }

protected:
    // The background stays transparent whatever BackColor holds.
    void applyColors() override
    {
        Element::applyColors();
        label()->setAutoFillBackground(false);
    }
    // Sizes itself to its caption, keeping its top-left corner.
    void fitContent() override
    {
        label()->adjustSize();
        placeFromWidget();
    }
};

const MemberTable<Element> &members()
{
    static const MemberTable<Element> table(commonMembers(), {
        {u"caption", captionMember},
    }, u"caption");
    return table;
}

} // namespace

const KindInfo &labelKind()
{
    static const KindInfo info{
        ElementKind::Label, QStringLiteral("Label"), BindingTable::None,
        {QStringLiteral("Label1"), QRect(480, 360, 690, 315), QRect(480, 360, 690, 315), false, false, 11.25, true},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> { return std::make_unique<Label>(window, index); },
        members,
    };
    return info;
}

} // namespace host
