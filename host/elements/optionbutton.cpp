// OptionButton: an option button in the standard style; option buttons of the
// window exclude one another. Its click runs the "OptionS" statement of its
// index. A picture is kept but not drawn, as the standard style does.

#include "host/element.h"
#include "host/members.h"

#include <QRadioButton>

namespace host {

namespace {

class OptionButton final : public Element {
public:
    OptionButton(HostWindow &window, int index) : Element(window, optionButtonKind(), index, new QRadioButton)
    {
        // Filled with their BackColor from the start, as the platform's are:
        // Qt's draw their caption straight on the window, dark on black.
        setBackColor(0x8000000Fu);
        setForeColor(0x80000012u);
        QObject::connect(option(), &QRadioButton::clicked, this, &Element::fire);
    }
    QRadioButton *option() const { return static_cast<QRadioButton *>(widget()); }
    QString caption() const override { return option()->text(); }
    void setCaption(const QString &text) override { option()->setText(text); }
    bool takesPicture() const override { return true; }
};

const MemberTable<Element> &members()
{
    static const MemberTable<Element> table(commonMembers(), {
        {u"caption", captionMember},
        {u"picture", pictureMember},
        {u"value", [](Element &e, Call &c) {
            auto *option = static_cast<OptionButton &>(e).option();
            return flagProperty(c, option->isChecked(), [option](bool v) { option->setChecked(v); });
        }},
    }, u"value");
    return table;
}

} // namespace

const KindInfo &optionButtonKind()
{
    static const KindInfo info{
        ElementKind::OptionButton, QStringLiteral("OptionButton"), BindingTable::Option,
        {QStringLiteral("Option"), QRect(1680, 960, 2775, 975), QRect(1680, 960, 2775, 975), false, false, 11.25, true},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> {
            return std::make_unique<OptionButton>(window, index);
        },
        members,
    };
    return info;
}

} // namespace host
