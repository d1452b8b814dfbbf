// Button: a command button in the graphical style, which shows its picture and
// its background colour. Its click runs the "ButtonS" statement of its index.

#include "host/element.h"
#include "host/members.h"

#include <QPushButton>

namespace host {

namespace {

class Button final : public Element {
public:
    Button(HostWindow &window, int index) : Element(window, buttonKind(), index, new QPushButton)
    {
        initColors(0x8000000Fu, 0x80000012u);
        QObject::connect(button(), &QPushButton::clicked, this, &Element::fire);
    }
    QPushButton *button() const { return static_cast<QPushButton *>(widget()); }
    QString caption() const override { return button()->text(); }
    void setCaption(const QString &text) override { button()->setText(text); }
    bool takesPicture() const override { return true; }

protected:
    void showPicture() override
    {
        button()->setIcon(QIcon(QPixmap::fromImage(picture().image)));
        button()->setIconSize(picture().image.size());
    }
};

const MemberTable<Element> &members()
{
    static const MemberTable<Element> table(commonMembers(), {
        {u"caption", captionMember},
        {u"picture", pictureMember},
    }, u"caption");
    return table;
}

} // namespace

const KindInfo &buttonKind()
{
    static const KindInfo info{
        ElementKind::Button, QStringLiteral("Button"), BindingTable::Button,
        {QStringLiteral("Button"), QRect(0, 0, 1695, 975), QRect(0, 0, 1695, 975), false, false, 11.25, true},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> { return std::make_unique<Button>(window, index); },
        members,
    };
    return info;
}

} // namespace host
