#include "itemlist.h"

namespace host {

ItemList::ItemList(HostWindow &window, const KindInfo &kind, int index, DoubleClick doubleClick)
    : Element(window, kind, index, new QListWidget)
{
    initColors(0x80000005u, 0x80000008u);
    if (doubleClick == DoubleClick::Fires)
        QObject::connect(list(), &QListWidget::itemDoubleClicked, this, [this] { fire(); });
}

QString ItemList::item(int i) const
{
    if (i < 0 || i >= count())
        return QString();
    QListWidgetItem *entry = list()->item(i + firstItemRow());
    return entry ? entry->text() : QString();
}

bool ItemList::setItem(int i, const QString &text)
{
    QListWidgetItem *entry = i < 0 ? nullptr : list()->item(i + firstItemRow());
    if (!entry)
        return false;
    entry->setText(text);
    return true;
}

void ItemList::setListIndex(int i)
{
    if (i < 0) {
        list()->setCurrentRow(-1);
        list()->clearSelection();
        return;
    }
    list()->setCurrentRow(i + firstItemRow());
}

namespace {

ItemList &items(Element &e)
{
    return static_cast<ItemList &>(e);
}

} // namespace

const MemberTable<Element> &itemListMembers()
{
    using Row = Member<Element>;
    static const MemberTable<Element> table(commonMembers(), {
        Row{u"list", [](Element &e, Call &c) {
            int32_t i = 0;
            if (!c.expect(1) || !c.longValue(0, i))
                return false;
            if (!c.assigning())
                return c.give(items(e).item(i));
            QString text;
            if (!c.assignedText(text))
                return false;
            return items(e).setItem(i, text) ? true : invalidValue(c);
        }},
        Row{u"listcount", [](Element &e, Call &c) {
            return c.assigning() ? c.readOnly() : c.giveLong(items(e).count());
        }},
        Row{u"listindex", [](Element &e, Call &c) {
            if (!c.assigning())
                return c.giveLong(items(e).listIndex());
            int32_t i = 0;
            if (!c.assignedInteger(i))
                return false;
            if (i < -1 || i >= items(e).count())
                return invalidValue(c);
            items(e).setListIndex(i);
            return true;
        }},
        Row{u"text", [](Element &e, Call &c) {
            return c.assigning() ? c.readOnly() : c.give(items(e).item(items(e).listIndex()));
        }},
    }, u"text");
    return table;
}

} // namespace host
