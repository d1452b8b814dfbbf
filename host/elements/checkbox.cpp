// CheckBox: a check box in the standard style. Its "CheckS" table is filled by
// ObjectSub but never read: a click runs nothing. Value is 0 (unchecked),
// 1 (checked) or 2 (greyed), the numbering scripts test against; Qt numbers the
// same states 0, 2 and 1, so the box translates both ways. Only a script greys
// a box: a click makes it checked or unchecked, never grey.

#include "host/element.h"
#include "host/members.h"

#include <QCheckBox>

namespace host {

namespace {

enum class CheckValue { Unchecked = 0, Checked = 1, Grayed = 2 };

// A box that a click only ticks or clears: from grey a click ticks it, as the
// platform's automatic check box does.
class TwoStateClickBox final : public QCheckBox {
public:
    CheckValue value() const
    {
        switch (checkState()) {
        case Qt::Checked:
            return CheckValue::Checked;
        case Qt::PartiallyChecked:
            return CheckValue::Grayed;
        case Qt::Unchecked:
            break;
        }
        return CheckValue::Unchecked;
    }
    void setValue(CheckValue value)
    {
        // Qt greys a box only while it is tristate; a click on a tristate box
        // would walk through grey again, so the box is tristate only while grey.
        setTristate(value == CheckValue::Grayed);
        setCheckState(value == CheckValue::Checked  ? Qt::Checked
                      : value == CheckValue::Grayed ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
    }

protected:
    void nextCheckState() override
    {
        setValue(value() == CheckValue::Checked ? CheckValue::Unchecked : CheckValue::Checked);
    }
};

class CheckBox final : public Element {
public:
    CheckBox(HostWindow &window, int index) : Element(window, checkBoxKind(), index, new TwoStateClickBox)
    {
        // Filled with their BackColor from the start, as the platform's are:
        // Qt's draw their caption straight on the window, dark on black.
        setBackColor(0x8000000Fu);
        setForeColor(0x80000012u);
    }
    TwoStateClickBox *check() const { return static_cast<TwoStateClickBox *>(widget()); }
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
            TwoStateClickBox *check = static_cast<CheckBox &>(e).check();
            if (!c.assigning())
                return c.giveInteger(int(check->value()));
            int32_t value = 0;
            if (!c.assignedInteger(value))
                return false;
            if (value < 0 || value > 2)
                return invalidValue(c);
            check->setValue(CheckValue(value));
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
