// List: a list box. A double-click runs the "ListS" statement of its index.
// Items carry an ItemData number each.

#include "itemlist.h"

namespace host {

namespace {

class List final : public ItemList {
public:
    List(HostWindow &window, int index) : ItemList(window, listKind(), index, DoubleClick::Fires) {}
    int newIndex = -1;
};

List &box(Element &e)
{
    return static_cast<List &>(e);
}

bool checkedIndex(Call &c, size_t argument, int limit, int32_t &out)
{
    if (!c.longValue(argument, out))
        return false;
    return out >= 0 && out < limit ? true : c.fail(vbs::err::InvalidCall);
}

const MemberTable<Element> &members()
{
    using Row = Member<Element>;
    static const MemberTable<Element> table(itemListMembers(), {
        Row{u"additem", [](Element &e, Call &c) {
            QString text;
            if (c.count() < 1 || c.count() > 2)
                return c.wrongArguments();
            if (!c.text(0, text))
                return false;
            QListWidget *list = box(e).list();
            int32_t at = list->count();
            if (c.given(1) && !checkedIndex(c, 1, list->count() + 1, at))
                return false;
            auto *item = new QListWidgetItem(text);
            item->setData(Qt::UserRole, 0);
            list->insertItem(at, item);
            box(e).newIndex = at;
            return true;
        }},
        Row{u"removeitem", [](Element &e, Call &c) {
            int32_t at = 0;
            if (!c.expect(1) || !checkedIndex(c, 0, box(e).list()->count(), at))
                return false;
            delete box(e).list()->takeItem(at);
            return true;
        }},
        Row{u"clear", [](Element &e, Call &) {
            box(e).list()->clear();
            return true;
        }},
        Row{u"itemdata", [](Element &e, Call &c) {
            int32_t at = 0;
            if (!c.expect(1) || !checkedIndex(c, 0, box(e).list()->count(), at))
                return false;
            QListWidgetItem *item = box(e).list()->item(at);
            return longProperty(c, item->data(Qt::UserRole).toInt(),
                                [item](int32_t v) { item->setData(Qt::UserRole, v); });
        }},
        Row{u"newindex", [](Element &e, Call &c) {
            return c.assigning() ? c.readOnly() : c.giveLong(box(e).newIndex);
        }},
    }, u"text");
    return table;
}

} // namespace

const KindInfo &listKind()
{
    static const KindInfo info{
        ElementKind::List, QStringLiteral("List"), BindingTable::List,
        {QString(), QRect(1680, 2880, 1575, 1950), QRect(1680, 2880, 1575, 1950), false, false, 11.25, true},
        [](HostWindow &window, int index) -> std::unique_ptr<Element> { return std::make_unique<List>(window, index); },
        members,
    };
    return info;
}

} // namespace host
