// CheckBox: a check box in the standard style. Its "CheckS" table is filled by
// ObjectSub but never read: a click runs nothing. Value is 0 (unchecked),
// 1 (checked) or 2 (greyed).

#include "host/element.h"
#include "host/members.h"

#include <QCheckBox>

namespace host {

namespace {

class CheckBox final : public Element {
public:
    CheckBox(HostWindow &window, int index) : Element(window, checkBoxKind(), index, new QCheckBox)
    {
        initColors(0x8000000Fu, 0x80000012u);
    }
    QCheckBox *check() const { return static_cast<QCheckBox *>(widget()); }
    QString caption() const override { return check()->text(); }
    void setCaption(const QString &text) override { check()->setText(text); }
    bool takesPicture() const override { return true; }
};

const MemberTable<Element> &members()
{
    static const MemberTable<Element> table(commonMembers(), {
        {u"caption", captionMember},
        {u"picture", pictureMember},
        {u"value", [](Element &e, Call &c) {
            QCheckBox *check = static_cast<CheckBox &>(e).check();
            if (!c.assigning())
                return c.giveInteger(int(check->checkState()));
            int32_t value = 0;
            if (!c.assignedInteger(value))
                return false;
            if (value < 0 || value > 2)
                return invalidValue(c);
            check->setTristate(value == 2);
            check->setCheckState(Qt::CheckState(value));
            return true;
        }},
    }, u"value");
    return table;
}

} // namespace

const KindInfo &checkBoxKind()
{
    static const KindInfo info{
        ElementKind::CheckBox, QStringLiteral("CheckBox"), BindingTable::Check,
        {QStringLiteral("Check"), QRect(360, 4920, 1215, 735), QRect(360, 4920, 1215, 735), false, false, 11.25, true},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> { return std::make_unique<CheckBox>(window, index); },
        members,
    };
    return info;
}

} // namespace host
